-- note: @@ERROR after a statement that ran is 0, in an IF, a SET and a SELECT; read beside @@ROWCOUNT in one SELECT, the count is the UPDATE's (2), not that of the UPDATE before it (1).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_items;
-- fixture: CREATE TABLE ge_items (id INT, qty INT);
-- fixture: INSERT INTO ge_items VALUES (1, 1), (2, 1), (3, 5);
-- call: CALL ge_success(NULL, NULL, NULL);
-- result: 0|2|updated
CREATE PROCEDURE ge_success @e INT OUTPUT, @n INT OUTPUT, @step VARCHAR(20) OUTPUT AS
BEGIN
  SET @step = 'start'
  UPDATE ge_items SET qty = qty + 1 WHERE qty = 1
  IF @@ERROR <> 0
  BEGIN
    SET @step = 'failed'
    RETURN
  END
  SET @step = 'updated'
  UPDATE ge_items SET qty = qty + 1 WHERE id = 3
  SET @e = @@ERROR
  UPDATE ge_items SET qty = qty + 1 WHERE qty = 2
  SELECT @e = @e + @@ERROR, @n = @@ROWCOUNT
END
