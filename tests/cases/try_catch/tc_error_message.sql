-- note: ERROR_MESSAGE() in a CATCH part gives the message of the error it handles.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_log;
-- fixture: CREATE TABLE tc_log (id SERIAL, msg VARCHAR(200));
-- call: CALL tc_error_message(5);
-- call: CALL tc_error_message(0);
-- call: SELECT msg FROM tc_log ORDER BY id;
-- result: ok
-- result: division by zero
-- result: again: division by zero
CREATE PROCEDURE tc_error_message @d INT AS
BEGIN
  DECLARE @m VARCHAR(200), @x INT
  BEGIN TRY
    SET @x = 10 / @d
    INSERT INTO tc_log (msg) VALUES ('ok')
  END TRY
  BEGIN CATCH
    INSERT INTO tc_log (msg) VALUES (ERROR_MESSAGE())
    SET @m = ERROR_MESSAGE()
    INSERT INTO tc_log (msg) VALUES ('again: ' + @m)
  END CATCH
END
