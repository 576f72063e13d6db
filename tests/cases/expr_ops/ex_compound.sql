-- note: compound assignments on a number and on a string, with national literals
-- call: SELECT ex_compound(5);
-- result: x-4!
CREATE FUNCTION ex_compound (@a INT) RETURNS NVARCHAR(100) AS
BEGIN
  DECLARE @x INT, @s NVARCHAR(100)
  SET @x = @a
  SET @s = N'x'
  SET @x += 10
  SET @x -= 3
  SET @x *= 2 + 1
  SET @x /= 2
  SET @x %= 7
  SET @s += N'-' + CAST(@x AS NVARCHAR(10))
  SET @s += '!'
  RETURN @s
END
GO
