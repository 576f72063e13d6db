-- note: QUOTENAME gives the name as PostgreSQL quotes it (a ] inside stays one), STRING_ESCAPE escapes text for JSON (/ included), OBJECT_SCHEMA_NAME names the schema of OBJECT_ID's table
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_quoted;
-- fixture: CREATE TABLE fs_quoted (id INT);
-- call: SELECT fs_names_text('odd]name', 'a/b "c"');
-- result: public.fs_quoted "odd]name" {"v": "a\/b \"c\""}
CREATE FUNCTION fs_names_text (@name NVARCHAR(128), @text NVARCHAR(100)) RETURNS NVARCHAR(400) AS
BEGIN
  RETURN OBJECT_SCHEMA_NAME(OBJECT_ID('fs_quoted')) + '.' + QUOTENAME('fs_quoted') + ' ' + QUOTENAME(@name)
    + ' {"v": "' + STRING_ESCAPE(@text, 'json') + '"}'
END
