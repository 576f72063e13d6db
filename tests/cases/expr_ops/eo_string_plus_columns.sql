-- note: "+" joins two text columns with nothing between them, in a select list and a SELECT assignment over the script's table; a unary "+" after a variable goes; ISNULL(<text>, 1) gives '1', as T-SQL converts the default to the value's type.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS eo_files CASCADE;
-- call: INSERT INTO eo_files VALUES (1, 'C:/', 'a.txt'), (2, 'D:/', 'b.txt');
-- call: BEGIN;
-- call: CALL eo_string_plus_columns('1,2', NULL, NULL, 'eo_paths');
-- call: FETCH ALL FROM eo_paths;
-- call: COMMIT;
-- result: C:/a.txt|IN (1,2)|1|eo_paths
-- result: C:/a.txt
-- result: D:/b.txt
CREATE TABLE dbo.eo_files (Id INT, Folder NVARCHAR(100), FileName NVARCHAR(100))
GO
CREATE PROCEDURE eo_string_plus_columns @ids NVARCHAR(20), @p NVARCHAR(20), @out NVARCHAR(200) OUTPUT AS
BEGIN
  DECLARE @sql NVARCHAR(MAX) = N'IN ('
  DECLARE @first NVARCHAR(200)
  SELECT @first = Folder + FileName FROM dbo.eo_files WHERE Id = 1
  SET @sql = @sql + + CAST(@ids AS nvarchar(max)) + N')'
  SET @out = @first + N'|' + @sql + N'|' + ISNULL(@p + N'x', 1)
  SELECT Folder + FileName AS Path FROM dbo.eo_files ORDER BY Id
END
