-- note: SUSER_NAME() becomes SESSION_USER
-- call: SELECT fs_suser_name();
-- result: POSTGRES
CREATE FUNCTION fs_suser_name () RETURNS VARCHAR(128) AS
BEGIN
  DECLARE @login VARCHAR(128)
  SET @login = UPPER(SUSER_NAME())
  RETURN @login
END
GO
