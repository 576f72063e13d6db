-- note: dynamic SQL built up at run time keeps its conversion, the parameters numbered in the built text: a search by name and a minimum, each added only when given
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ef_products;
-- fixture: CREATE TABLE ef_products (id INT, name VARCHAR(20), price INT);
-- fixture: INSERT INTO ef_products VALUES (1, 'apple', 3), (2, 'apricot', 8), (3, 'banana', 5), (4, 'avocado', 12);
-- call: SET client_min_messages = warning;
-- call: CALL ef_dynamic_built('ap%', 5, NULL);
-- call: CALL ef_dynamic_built(NULL, 5, NULL);
-- call: CALL ef_dynamic_built('a%', NULL, NULL);
-- result: 1
-- result: 3
-- result: 3
CREATE PROCEDURE ef_dynamic_built @name NVARCHAR(20), @min INT, @count INT OUTPUT AS
BEGIN
  DECLARE @sql NVARCHAR(MAX) = N'SELECT @n = COUNT(*) FROM ef_products WHERE 1 = 1'
  IF @name IS NOT NULL SET @sql = @sql + N' AND name LIKE @name'
  IF @min IS NOT NULL SET @sql = @sql + N' AND price >= @min'
  EXEC sp_executesql @sql, N'@name NVARCHAR(20), @min INT, @n INT OUTPUT', @name, @min, @n = @count OUTPUT
END
