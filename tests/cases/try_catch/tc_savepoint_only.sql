-- note: A CATCH part that only rolls back to the savepoint taken before its TRY, alone or under an IF: nothing is left of it but the exception handler, which undoes the TRY's work.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_svo;
-- fixture: CREATE TABLE tc_svo (id SERIAL, note VARCHAR(100));
-- call: CALL tc_savepoint_only(0);
-- call: CALL tc_savepoint_only(1);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tc_svo;
-- result: end,a,b,end
CREATE PROCEDURE tc_savepoint_only @d INT AS
BEGIN
  DECLARE @x INT
  SAVE TRAN a
  BEGIN TRY
    INSERT INTO tc_svo (note) VALUES ('a')
    SET @x = 1 / @d
  END TRY
  BEGIN CATCH
    ROLLBACK TRAN a
  END CATCH
  SAVE TRAN b
  BEGIN TRY
    INSERT INTO tc_svo (note) VALUES ('b')
    SET @x = 1 / @d
  END TRY
  BEGIN CATCH
    IF @d = 0 ROLLBACK TRAN b
  END CATCH
  INSERT INTO tc_svo (note) VALUES ('end')
END
