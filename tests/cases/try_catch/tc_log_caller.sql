-- note: EXEC dbo.tc_log_error in a CATCH part: the procedure logs the error this CATCH part handles (8134 for a division by zero, its message, severity 16, state 1, the caller's name, a line). A procedure called from a CATCH part that raises and catches an error of its own reports its own in its CATCH part, and the caller's again after it.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_le_log;
-- fixture: CREATE TABLE tc_le_log (id SERIAL, num INT, msg VARCHAR(200), sev INT, st INT, proc VARCHAR(128), has_line INT, note VARCHAR(50));
-- needs: tc_log_error tc_log_own
-- call: CALL tc_log_caller(0);
-- call: CALL tc_log_error('after');
-- call: SELECT coalesce(num::TEXT, 'null') || ' ' || coalesce(msg, 'null') || ' ' || coalesce(sev::TEXT, 'null') || ' ' || coalesce(st::TEXT, 'null') || ' ' || coalesce(proc, 'null') || ' ' || has_line || ' ' || note FROM tc_le_log ORDER BY id;
-- result: 8134 division by zero 16 1 tc_log_caller 1 caught
-- result: 50000 own 16 1 tc_log_own 1 own caught
-- result: 8134 division by zero 16 1 tc_log_caller 1 own after
-- result: null null null null null 0 after
CREATE PROCEDURE dbo.tc_log_caller @d INT AS
BEGIN
  DECLARE @x INT
  BEGIN TRY
    SET @x = 10 / @d
  END TRY
  BEGIN CATCH
    EXEC dbo.tc_log_error 'caught'
    EXEC dbo.tc_log_own
  END CATCH
END
