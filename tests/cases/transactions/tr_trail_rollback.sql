-- note: A plain BEGIN TRAN ... ROLLBACK keeps the table variables' rows: the statements after the ROLLBACK read them, an UPDATE through an alias and a DELETE inside the transaction included; the data table's rows are undone. The savepoint's ROLLBACK keeps them too.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_tr_data, tr_tr_log;
-- fixture: CREATE TABLE tr_tr_data (v INT);
-- fixture: CREATE TABLE tr_tr_log (id SERIAL, msg VARCHAR(100));
-- call: SET client_min_messages = warning;
-- call: CALL tr_trail_rollback(5, NULL);
-- call: CALL tr_trail_rollback(0, NULL);
-- call: SELECT count(*) FROM tr_tr_data;
-- call: SELECT string_agg(msg, ',' ORDER BY id) FROM tr_tr_log;
-- result: 3|1
-- result: 0|0
-- result: 1
-- result: a!,c,saved,a!,c,saved,rows 1
CREATE PROCEDURE tr_trail_rollback @qty INT, @n INT OUTPUT AS
BEGIN
  DECLARE @trail TABLE (msg VARCHAR(100))
  DECLARE @seen TABLE (msg VARCHAR(100))
  BEGIN TRAN
  SAVE TRAN before_saved
  INSERT INTO @seen VALUES ('saved')
  ROLLBACK TRAN before_saved
  INSERT INTO @trail VALUES ('a'), ('b'), ('c')
  INSERT INTO tr_tr_data (v) VALUES (@qty)
  UPDATE t SET msg = msg + '!' FROM @trail t WHERE msg = 'a'
  DELETE FROM @trail WHERE msg = 'b'
  INSERT INTO @trail SELECT msg FROM @seen
  IF @qty > 0
  BEGIN
    ROLLBACK TRAN
    INSERT INTO tr_tr_log (msg) SELECT msg FROM @trail ORDER BY msg
    SELECT @n = COUNT(*) FROM @trail
    RETURN 1
  END
  COMMIT TRAN
  INSERT INTO tr_tr_log (msg) SELECT msg FROM @trail ORDER BY msg
  INSERT INTO tr_tr_log (msg) VALUES ('rows ' + CAST((SELECT COUNT(*) FROM tr_tr_data) AS VARCHAR(10)))
  SET @n = 0
  RETURN 0
END
