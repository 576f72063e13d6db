-- note: CHARINDEX with two arguments becomes POSITION; no match gives 0
-- call: SELECT fs_charindex('a.b.c'), fs_charindex('abc'), fs_charindex(NULL) IS NULL;
-- result: 2|0|t
CREATE FUNCTION fs_charindex (@s VARCHAR(50)) RETURNS INT AS
BEGIN
  RETURN CHARINDEX('.', @s)
END
