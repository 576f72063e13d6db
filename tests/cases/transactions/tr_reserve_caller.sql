-- note: The caller runs the procedure inside a TRY and reads its return code: the ROLLBACK ends no transaction PostgreSQL forbids it to end there.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rs_log, tr_rs_stock;
-- fixture: CREATE TABLE tr_rs_log (id SERIAL, note VARCHAR(100));
-- fixture: CREATE TABLE tr_rs_stock (qty INT);
-- fixture: INSERT INTO tr_rs_stock VALUES (5);
-- needs: tr_reserve
-- call: CALL tr_reserve_caller(8);
-- call: CALL tr_reserve_caller(2);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_rs_log;
-- call: SELECT qty FROM tr_rs_stock;
-- result: asked 8,code 3,asked 2,code 0
-- result: 3
CREATE PROCEDURE tr_reserve_caller @qty INT AS
BEGIN
  DECLARE @rc INT
  BEGIN TRY
    EXEC @rc = tr_reserve @qty
    INSERT INTO tr_rs_log (note) VALUES ('code ' + CAST(@rc AS VARCHAR(10)))
  END TRY
  BEGIN CATCH
    INSERT INTO tr_rs_log (note) VALUES ('error ' + ERROR_MESSAGE())
  END CATCH
END
