-- note: SET TRANSACTION ISOLATION LEVEL SERIALIZABLE and REPEATABLE READ inside a procedure become comments (PostgreSQL takes a level only before the call), and the reads after them lock what they read instead (FOR SHARE, and under SERIALIZABLE the key of the condition), so that every call runs: the stock is moved and read back.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_is_stock;
-- fixture: CREATE TABLE tr_is_stock (id INT, qty INT);
-- fixture: INSERT INTO tr_is_stock VALUES (1, 5), (2, 0);
-- call: CALL tr_isolation(1, 2, 3);
-- call: CALL tr_isolation(1, 2, 1);
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM tr_is_stock;
-- result: 3
-- result: 4
-- result: 1:1,2:4
CREATE PROCEDURE tr_isolation @from INT, @to INT, @qty INT AS
SET TRANSACTION ISOLATION LEVEL REPEATABLE READ
BEGIN
  SET NOCOUNT ON
  SET TRANSACTION ISOLATION LEVEL SERIALIZABLE;
  BEGIN TRAN
  UPDATE tr_is_stock SET qty = qty - @qty WHERE id = @from
  UPDATE tr_is_stock SET qty = qty + @qty WHERE id = @to
  COMMIT
  RETURN (SELECT qty FROM tr_is_stock WHERE id = @to)
END
