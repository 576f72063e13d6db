-- note: DB_ID, DB_NAME(id), USER_ID, USER_NAME(id), SUSER_ID and SUSER_NAME(id) stay and name the current database, user and login; unknown names give NULL
-- call: SELECT fs_ids();
-- result: 1111
CREATE FUNCTION fs_ids () RETURNS INT AS
BEGIN
  DECLARE @r INT
  SET @r = CASE WHEN DB_NAME(DB_ID()) = DB_NAME() AND DB_ID('fs_no_such_db') IS NULL THEN 1000 ELSE 0 END
  SET @r = @r + CASE WHEN USER_NAME(USER_ID()) = USER_NAME() THEN 100 ELSE 0 END
  SET @r = @r + CASE WHEN SUSER_NAME(SUSER_ID()) = SUSER_NAME() THEN 10 ELSE 0 END
  SET @r = @r + CASE WHEN USER_ID('fs_no_such_user') IS NULL AND SUSER_ID('fs_no_such_login') IS NULL THEN 1 ELSE 0 END
  RETURN @r
END
GO
