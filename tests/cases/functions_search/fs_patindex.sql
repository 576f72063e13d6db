-- note: PATINDEX stays: the start of the first match of a LIKE pattern, which must match to the end unless it ends with %; 0 when none
-- call: SELECT fs_patindex('%ter%', 'interesting'), fs_patindex('%[0-9]%', 'abc1'), fs_patindex('abc%', 'xabc'), fs_patindex('abc%', 'abcd'), fs_patindex('%a_c%', 'xxabcx'), fs_patindex('%.%', 'a.b'), fs_patindex('%z%', 'abc');
-- result: 3|4|0|1|3|2|0
CREATE FUNCTION fs_patindex (@p VARCHAR(20), @s VARCHAR(20)) RETURNS INT AS
BEGIN
  RETURN PATINDEX(@p, @s)
END
GO
