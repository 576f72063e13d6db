-- note: CHAR becomes CHR and joins with "+" as a string; ASCII and CONCAT keep their names
-- call: SELECT fs_char_codes('A');
-- result: A-65B|13,10
CREATE FUNCTION fs_char_codes (@s VARCHAR(20)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @crlf VARCHAR(2)
  SET @crlf = CHAR(13) + CHAR(10)
  RETURN CONCAT(@s, '-', ASCII(@s)) + CHAR(ASCII(@s) + 1) + '|'
    + CAST(ASCII(LEFT(@crlf, 1)) AS VARCHAR(5)) + ',' + CAST(ASCII(RIGHT(@crlf, 1)) AS VARCHAR(5))
END
GO
