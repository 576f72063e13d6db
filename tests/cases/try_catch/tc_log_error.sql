-- note: The logging procedure every CATCH part calls reads the error with ERROR_NUMBER(), ERROR_MESSAGE() and the others; called outside a CATCH part they are NULL.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_le_log;
-- fixture: CREATE TABLE tc_le_log (id SERIAL, num INT, msg VARCHAR(200), sev INT, st INT, proc VARCHAR(128), has_line INT, note VARCHAR(50));
-- call: CALL tc_log_error('alone');
-- call: SELECT coalesce(num::TEXT, 'null') || ' ' || coalesce(msg, 'null') || ' ' || coalesce(proc, 'null') || ' ' || note FROM tc_le_log;
-- result: null null null alone
CREATE PROCEDURE dbo.tc_log_error @note VARCHAR(50) AS
BEGIN
  INSERT INTO dbo.tc_le_log (num, msg, sev, st, proc, has_line, note)
  VALUES (ERROR_NUMBER(), ERROR_MESSAGE(), ERROR_SEVERITY(), ERROR_STATE(), ERROR_PROCEDURE(),
          CASE WHEN ERROR_LINE() > 0 THEN 1 ELSE 0 END, @note)
END
