-- note: sp_executesql with its arguments named, @stmt = and @params =, as the positional form: an OUTPUT argument named before an input one, and one in a block whose END follows without ";".
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ie_ns_items;
-- fixture: CREATE TABLE ie_ns_items (id INT, qty INT); INSERT INTO ie_ns_items VALUES (1, 5), (2, 50), (3, 500);
-- call: CALL ie_named_stmt(10, NULL, NULL);
-- result: 2|550
CREATE PROCEDURE ie_named_stmt @min INT, @count INT OUTPUT, @total INT OUTPUT AS
BEGIN
  DECLARE @sql NVARCHAR(200) = N'SELECT @cnt = COUNT(*) FROM ie_ns_items WHERE qty >= @low'
  EXECUTE sp_executesql @stmt = @sql, @params = N'@cnt int OUTPUT, @low int', @cnt = @count OUTPUT, @low = @min
  IF @count > 0
  BEGIN
    EXEC sp_executesql @stmt = N'SELECT @sum = SUM(qty) FROM ie_ns_items WHERE qty >= @low', @params = N'@low int, @sum int OUTPUT', @sum = @total OUTPUT, @low = @min
  END
END
