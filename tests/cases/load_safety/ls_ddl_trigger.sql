-- note: a DDL trigger is written commented out; the procedure after it still converts
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ls_ddl_rows;
-- fixture: CREATE TABLE ls_ddl_rows (id INT); INSERT INTO ls_ddl_rows VALUES (1), (2), (3);
-- call: SELECT count(*) FROM ls_ddl_rows;
-- call: CALL ls_ddl_drop(3);
-- call: SELECT count(*) FROM ls_ddl_rows;
-- result: 3
-- result: 2
CREATE TRIGGER ls_ddl_audit ON DATABASE FOR DDL_DATABASE_LEVEL_EVENTS AS
BEGIN
  /* keeps /* nested */ comments */
  DELETE FROM ls_ddl_rows;
END
GO
CREATE PROCEDURE dbo.ls_ddl_drop @id INT
AS
BEGIN
  DELETE FROM ls_ddl_rows WHERE id = @id
END
GO
