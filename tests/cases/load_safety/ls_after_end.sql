-- note: the test call after END is never run by the script; loading keeps every row
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ls_after_rows;
-- fixture: CREATE TABLE ls_after_rows (id INT); INSERT INTO ls_after_rows VALUES (1), (2), (3);
-- call: SELECT count(*) FROM ls_after_rows;
-- call: CALL ls_purge_one(2);
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM ls_after_rows;
-- result: 3
-- result: 1,3
CREATE PROCEDURE dbo.ls_purge_one @id INT
AS
BEGIN
  DELETE FROM ls_after_rows WHERE id = @id
END
EXEC dbo.ls_purge_one 1
DELETE FROM ls_after_rows
GO
