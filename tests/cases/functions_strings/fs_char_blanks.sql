-- note: a CHAR(1) separator ' ' and an NCHAR(3) 'x' keep their blanks in CHARINDEX, REPLACE, SUBSTRING, LEFT, RIGHT, PATINDEX and LTRIM: 'a b c' counts three words and the CHARINDEX loop ends (it stops at 10 where the blank is lost)
-- call: SELECT fs_char_blanks('a b c');
-- result: 3;abc;2;[x  ];[x ];[ ];1;[x  ]
CREATE FUNCTION fs_char_blanks(@s VARCHAR(50)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @sep CHAR(1) = ' ', @pos INT = 1, @words INT = 1, @pad NCHAR(3) = N'x'
  WHILE CHARINDEX(@sep, @s, @pos) > 0 AND @words < 10
  BEGIN
    SET @words = @words + 1
    SET @pos = CHARINDEX(@sep, @s, @pos) + 1
  END
  RETURN CAST(@words AS VARCHAR(5)) + ';' + REPLACE(@s, @sep, '') + ';' + CAST(CHARINDEX(@sep, @s) AS VARCHAR(5))
    + ';[' + SUBSTRING(@pad, 1, 3) + '];[' + LEFT(@pad, 2) + '];[' + RIGHT(@pad, 1) + '];'
    + CAST(PATINDEX('%x %', @pad) AS VARCHAR(5)) + ';[' + LTRIM(@pad) + ']'
END
