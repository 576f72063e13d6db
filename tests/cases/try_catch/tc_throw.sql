-- note: THROW number, message, state raises the message: a CATCH part reads it with ERROR_MESSAGE(); a THROW outside TRY ends the procedure, and the caller sees it with the SQLSTATE of a user error and the number and state in the detail.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_throw_log;
-- fixture: CREATE TABLE tc_throw_log (id SERIAL, msg VARCHAR(200));
-- call: CALL tc_throw(1);
-- call: DO $$ DECLARE d TEXT; BEGIN CALL tc_throw(2); EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO tc_throw_log (msg) VALUES (SQLERRM || ' | ' || SQLSTATE || ' | ' || d); END $$;
-- call: SELECT msg FROM tc_throw_log ORDER BY id;
-- result: caught: limit reached
-- result: after
-- result: limit reached | P0001 | T-SQL error 50010, state 3
CREATE PROCEDURE tc_throw @n INT AS
BEGIN
  DECLARE @m NVARCHAR(100)
  SET @m = N'limit reached'
  IF @n = 1
  BEGIN
    BEGIN TRY
      THROW 50010, @m, 3;
    END TRY
    BEGIN CATCH
      INSERT INTO tc_throw_log (msg) VALUES ('caught: ' + ERROR_MESSAGE())
    END CATCH
  END
  ELSE
    THROW 50010, @m, 3;
  INSERT INTO tc_throw_log (msg) VALUES ('after')
END
