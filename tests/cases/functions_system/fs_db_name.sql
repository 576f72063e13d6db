-- note: DB_NAME() becomes CURRENT_DATABASE()
-- call: SELECT fs_db_name() = 'db: ' || current_database();
-- result: t
CREATE FUNCTION fs_db_name () RETURNS VARCHAR(140) AS
BEGIN
  RETURN 'db: ' + DB_NAME()
END
GO
