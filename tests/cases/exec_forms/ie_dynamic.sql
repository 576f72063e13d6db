-- note: INSERT ... EXEC of dynamic SQL, and sp_executesql with input and OUTPUT parameters in a literal and in a variable.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ie_items;
-- fixture: CREATE TABLE ie_items (id INT, qty INT);
-- fixture: INSERT INTO ie_items VALUES (1, 5), (2, 50), (3, 500);
-- call: SET client_min_messages = warning;
-- call: CALL ie_dynamic(100, NULL, NULL, NULL);
-- result: 2|505|50
CREATE PROCEDURE ie_dynamic @min INT, @count INT OUTPUT, @total INT OUTPUT, @middle INT OUTPUT AS
BEGIN
  DECLARE @sql NVARCHAR(200)
  CREATE TABLE #d (id INT, qty INT)
  SET @sql = N'SELECT id, qty FROM ie_items WHERE qty >= ' + CAST(@min AS NVARCHAR(10))
  INSERT INTO #d EXEC (@sql)
  INSERT INTO #d (id, qty) EXEC sp_executesql N'SELECT id, qty FROM ie_items WHERE id = @id', N'@id INT', @id = 1
  SELECT @count = COUNT(*), @total = SUM(qty) FROM #d
  SET @sql = N'SELECT @found = qty FROM ie_items WHERE qty > @low AND qty < @High'
  EXEC sp_executesql @sql, N'@low INT, @high INT, @found INT OUTPUT', 10, @high = @min, @found = @middle OUTPUT
END
GO
