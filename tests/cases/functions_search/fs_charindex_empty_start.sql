-- note: an empty search string is found nowhere whatever the start: CHARINDEX('', s, 2) is 0
-- call: SELECT fs_charindex_empty_start('abc');
-- result: 0
CREATE FUNCTION fs_charindex_empty_start (@s VARCHAR(10)) RETURNS INT AS
BEGIN
  RETURN CHARINDEX('', @s, 2)
END
