-- note: an empty search string is found nowhere: CHARINDEX('', s) is 0
-- call: SELECT fs_charindex_empty('abc');
-- result: 0
CREATE FUNCTION fs_charindex_empty (@s VARCHAR(10)) RETURNS INT AS
BEGIN
  RETURN CHARINDEX('', @s)
END
GO
