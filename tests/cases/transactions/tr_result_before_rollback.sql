-- note: a result set sent before a ROLLBACK reaches the client: the stock check's message and the shortfall read before the undo (-2) are fetched after the call, the stock keeps its 5; a run that commits returns its own result set, the first the client reads, and keeps its work.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rb_stock;
-- fixture: CREATE TABLE tr_rb_stock (id INT, qty INT);
-- call: SET client_min_messages = warning;
-- call: DELETE FROM tr_rb_stock; INSERT INTO tr_rb_stock VALUES (1, 5);
-- call: BEGIN;
-- call: CALL tr_result_before_rollback(1, 7, 'rb1', NULL);
-- call: FETCH ALL FROM rb1;
-- call: SELECT qty FROM tr_rb_stock;
-- call: CALL tr_result_before_rollback(1, 3, 'rc1', NULL);
-- call: FETCH ALL FROM rc1;
-- call: COMMIT;
-- call: SELECT qty FROM tr_rb_stock;
-- result: rb1|1
-- result: insufficient stock|-2
-- result: 5
-- result: rc1|0
-- result: ok|2
-- result: 2
CREATE PROCEDURE tr_result_before_rollback @id INT, @qty INT AS
BEGIN
  DECLARE @left INT
  BEGIN TRAN
  UPDATE dbo.tr_rb_stock SET qty = qty - @qty WHERE id = @id
  SELECT @left = qty FROM dbo.tr_rb_stock WHERE id = @id
  IF @left < 0
  BEGIN
    SELECT 'insufficient stock' AS msg, qty AS left_over FROM dbo.tr_rb_stock WHERE id = @id
    ROLLBACK TRAN
    RETURN 1
  END
  COMMIT TRAN
  SELECT 'ok' AS msg, @left AS left_over
  RETURN 0
END
