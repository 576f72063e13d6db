-- note: SUBSTRING, LEFT, RIGHT and REPLACE keep their names, STUFF becomes OVERLAY; their results join with "+"
-- call: SELECT fs_substrings('abcdef');
-- result: bcd-abef-aXcdef-zzcdef
CREATE FUNCTION fs_substrings (@s VARCHAR(20)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @head VARCHAR(20)
  SET @head = LEFT(@s, 2) + RIGHT(@s, 2)
  RETURN SUBSTRING(@s, 2, 3) + '-' + @head + '-' + REPLACE(@s, 'b', 'X') + '-' + STUFF(@s, 1, 2, 'zz')
END
GO
