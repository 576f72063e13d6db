-- note: A procedure with a TRY of its own that calls the logging procedure after its CATCH part: its CATCH part reads its own error (50000 for RAISERROR), and outside any CATCH part the logged values are NULL. tc_log_caller calls it from a CATCH part.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_le_log;
-- fixture: CREATE TABLE tc_le_log (id SERIAL, num INT, msg VARCHAR(200), sev INT, st INT, proc VARCHAR(128), has_line INT, note VARCHAR(50));
-- needs: tc_log_error
-- call: CALL tc_log_own();
-- call: SELECT coalesce(num::TEXT, 'null') || ' ' || coalesce(msg, 'null') || ' ' || coalesce(proc, 'null') || ' ' || note FROM tc_le_log ORDER BY id;
-- result: 50000 own tc_log_own own caught
-- result: null null null own after
CREATE PROCEDURE dbo.tc_log_own AS
BEGIN
  BEGIN TRY
    RAISERROR('own', 16, 1)
  END TRY
  BEGIN CATCH
    INSERT INTO dbo.tc_le_log (num, msg, sev, st, proc, has_line, note)
    VALUES (ERROR_NUMBER(), ERROR_MESSAGE(), ERROR_SEVERITY(), ERROR_STATE(), ERROR_PROCEDURE(), 1, 'own caught')
  END CATCH
  EXEC dbo.tc_log_error 'own after'
END
