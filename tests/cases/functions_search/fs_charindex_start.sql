-- note: CHARINDEX with a start searches the rest of the string; a start past the match, or no match, gives 0; a start below 1 searches from the first character
-- call: SELECT fs_charindex_start('.', 'a.b.c', 1), fs_charindex_start('.', 'a.b.c', 3), fs_charindex_start('.', 'a.b.c', 5), fs_charindex_start('x', 'a.b.c', 1), fs_charindex_start('.', 'a.b.c', 0), fs_charindex_start('.', 'a.b.c', -3), fs_charindex_start('b.', 'a.b.c', 2);
-- result: 2|4|0|0|2|2|3
CREATE FUNCTION fs_charindex_start (@find VARCHAR(10), @s VARCHAR(50), @start INT) RETURNS INT AS
BEGIN
  RETURN CHARINDEX(@find, @s, @start)
END
