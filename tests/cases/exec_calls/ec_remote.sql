-- note: A system procedure call with OUTPUT stays one statement; a linked-server EXEC becomes a comment.
CREATE PROCEDURE ec_remote @sql NVARCHAR(200), @id INT OUTPUT AS
BEGIN
  DECLARE @params NVARCHAR(100) = N'@n INT OUTPUT'
  EXEC sp_executesql @sql, @params, @n = @id OUTPUT
  EXEC ('SELECT id FROM remote_items WHERE id = ?', @id) AT LinkedSrv
  IF @id IS NULL
    EXEC (@sql) AT DATA_SOURCE RemoteSource
END
GO
