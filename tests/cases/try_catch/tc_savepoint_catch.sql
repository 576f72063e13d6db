-- note: SAVE TRAN before a TRY block and ROLLBACK TRAN to it first thing in the CATCH part: the exception handler undoes the TRY's work, the work before the SAVE and the CATCH part's own stay.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_svc;
-- fixture: CREATE TABLE tc_svc (id SERIAL, note VARCHAR(100));
-- call: CALL tc_savepoint_catch(0);
-- call: CALL tc_savepoint_catch(1);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tc_svc;
-- result: before,caught: division by zero,after,before,try,after
CREATE PROCEDURE tc_savepoint_catch @d INT AS
BEGIN
  DECLARE @x INT
  INSERT INTO tc_svc (note) VALUES ('before')
  SAVE TRANSACTION s;
  BEGIN TRY
    INSERT INTO tc_svc (note) VALUES ('try')
    SET @x = 10 / @d
  END TRY
  BEGIN CATCH
    ROLLBACK TRANSACTION s;
    INSERT INTO tc_svc (note) VALUES ('caught: ' + ERROR_MESSAGE())
  END CATCH
  INSERT INTO tc_svc (note) VALUES ('after')
END
