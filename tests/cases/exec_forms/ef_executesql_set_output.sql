-- note: sp_executesql forms: SET @c = (query) into an OUTPUT parameter, in a literal and in a text built in a variable; a positional argument before named ones where the declarations are a variable's text.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ef_so_items; CREATE TABLE ef_so_items (id INT, qty INT, tag VARCHAR(10));
-- fixture: INSERT INTO ef_so_items VALUES (1, 2, 'x'), (2, 5, 'y'), (3, 5, 'x'), (4, 9, 'z');
-- call: CALL ef_executesql_set_output(5, NULL, NULL, NULL);
-- result: 3|19|2
CREATE PROCEDURE ef_executesql_set_output @minQty INT, @cnt INT OUTPUT, @total INT OUTPUT, @others INT OUTPUT AS
BEGIN
  EXEC sp_executesql N'SET @c = (SELECT COUNT(*) FROM ef_so_items WHERE qty >= @q)', N'@q INT, @c INT OUTPUT',
    @q = @minQty, @c = @cnt OUTPUT

  DECLARE @sql NVARCHAR(200) = N'SET @sum = (SELECT SUM(qty) FROM ef_so_items WHERE qty >= @q)'
  EXEC sp_executesql @sql, N'@q INT, @sum INT OUTPUT', @minQty, @sum = @total OUTPUT

  DECLARE @params NVARCHAR(100) = N'@low INT, @skip VARCHAR(10), @n INT OUTPUT'
  SET @sql = N'SELECT @n = COUNT(*) FROM ef_so_items WHERE qty >= @low AND tag <> @skip'
  EXEC sp_executesql @sql, @params, @minQty, @skip = N'x', @n = @others OUTPUT
END
GO
