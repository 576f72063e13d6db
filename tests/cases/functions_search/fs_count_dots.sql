-- note: a loop that moves the start of CHARINDEX past each match until none is left
-- call: SELECT fs_count_dots('a.b.c.'), fs_count_dots('abc'), fs_count_dots('..');
-- result: 3|0|2
CREATE FUNCTION fs_count_dots (@s VARCHAR(50)) RETURNS INT AS
BEGIN
  DECLARE @n INT
  DECLARE @at INT
  SET @n = 0
  SET @at = CHARINDEX('.', @s)
  WHILE @at > 0
  BEGIN
    SET @n = @n + 1
    SET @at = CHARINDEX('.', @s, @at + 1)
  END
  RETURN @n
END
