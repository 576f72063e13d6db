-- note: COLLATE inside the CASE and the WHERE is part of the expression; the DELETE stays in the body
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ls_collate_rows;
-- fixture: CREATE TABLE ls_collate_rows (label VARCHAR(20)); INSERT INTO ls_collate_rows VALUES ('every db'), ('x db'), ('y db');
-- call: SELECT count(*) FROM ls_collate_rows;
-- call: CALL ls_collate_purge('All');
-- call: CALL ls_collate_purge('y');
-- call: SELECT string_agg(label, ',' ORDER BY label) FROM ls_collate_rows;
-- result: 3
-- result: x db
CREATE PROCEDURE dbo.ls_collate_purge @DBName NVARCHAR(100)
AS
BEGIN
  DECLARE @label NVARCHAR(200)
  SET @label = CASE WHEN @DBName COLLATE DATABASE_DEFAULT = 'All' THEN 'every' ELSE @DBName END + ' db'
  DELETE FROM ls_collate_rows WHERE label COLLATE Latin1_General_CS_AS = @label
END
GO
