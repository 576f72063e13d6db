-- note: "+" joins CHAR and NCHAR values and casts to them; a national literal keeps its trailing blank
-- call: SELECT ex_strings('abc', 'de');
-- result: abcde: 42
CREATE FUNCTION ex_strings (@c CHAR(3), @d NCHAR(2)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @v VARCHAR(100)
  SET @v = @c + @d
  SET @v = @v + N': ' + CAST(42 AS CHAR(2))
  RETURN @v
END
GO
