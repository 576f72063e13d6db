-- note: SET @prev = balance, @note = CASE WHEN @prev < 0 ..., balance = balance + @amount: left to right, @note reads the @prev of the same row, both the balance before the update.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS uv_accounts;
-- fixture: CREATE TABLE uv_accounts (id INT, balance DECIMAL(10,2));
-- fixture: INSERT INTO uv_accounts VALUES (1, -5.00), (2, 10.00);
-- call: CALL uv_deposit(1, 20, NULL, NULL);
-- call: CALL uv_deposit(2, 1, NULL, 'untouched');
-- call: SELECT string_agg(id || '=' || balance, ',' ORDER BY id) FROM uv_accounts;
-- result: -5.00|was overdrawn
-- result: 10.00|
-- result: 1=15.00,2=11.00
CREATE PROCEDURE uv_deposit @id INT, @amount DECIMAL(10,2), @prev DECIMAL(10,2) OUTPUT, @note VARCHAR(20) OUTPUT AS
BEGIN
  UPDATE uv_accounts
    SET @prev = balance,
        @note = CASE WHEN @prev < 0 THEN 'was overdrawn' END,
        balance = balance + @amount
    WHERE id = @id
END
GO
