-- note: A membership procedure's form: BEGIN TRANSACTION only when @@TRANCOUNT = 0, with a flag; an error status goes to a Cleanup label whose ROLLBACK under the flag undoes the work since BEGIN TRANSACTION (the 'try' row), and the status is returned. Without the error the COMMIT under the flag keeps the work.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rc_roles, tr_rc_log;
-- fixture: CREATE TABLE tr_rc_roles (name VARCHAR(50));
-- fixture: CREATE TABLE tr_rc_log (id SERIAL, note VARCHAR(100));
-- call: CALL tr_role_cleanup('admin');
-- call: CALL tr_role_cleanup('admin');
-- call: CALL tr_role_cleanup('');
-- call: CALL tr_role_cleanup('guest');
-- call: SELECT string_agg(name, ',' ORDER BY name) FROM tr_rc_roles;
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_rc_log;
-- result: 0
-- result: 1
-- result: 2
-- result: 0
-- result: admin,guest
-- result: try admin,try guest
CREATE PROCEDURE dbo.tr_role_cleanup @RoleName NVARCHAR(50) AS
BEGIN
  DECLARE @ErrorCode INT
  SET @ErrorCode = 0
  DECLARE @TranStarted BIT
  SET @TranStarted = 0
  IF (@@TRANCOUNT = 0)
  BEGIN
    BEGIN TRANSACTION
    SET @TranStarted = 1
  END
  ELSE
    SET @TranStarted = 0
  INSERT INTO dbo.tr_rc_log (note) VALUES ('try ' + @RoleName)
  IF (@RoleName = '')
  BEGIN
    SET @ErrorCode = 2
    GOTO Cleanup
  END
  IF (EXISTS (SELECT name FROM dbo.tr_rc_roles WHERE LOWER(name) = LOWER(@RoleName)))
  BEGIN
    SET @ErrorCode = 1
    GOTO Cleanup
  END
  INSERT INTO dbo.tr_rc_roles (name) VALUES (@RoleName)
  IF (@TranStarted = 1)
  BEGIN
    SET @TranStarted = 0
    COMMIT TRANSACTION
  END
  RETURN (0)
Cleanup:
  IF (@TranStarted = 1)
  BEGIN
    SET @TranStarted = 0
    ROLLBACK TRANSACTION
  END
  RETURN @ErrorCode
END
