-- note: BINARY and VARBINARY given to VARCHAR are their bytes read as characters of code page 1252 (0x80 is the euro sign); CONVERT style 1 writes 0x and the hex digits in capitals, style 2 the digits alone; "+" with a string and CONCAT read the bytes as text too
-- call: SELECT fc_binary_text('\x414243'::bytea);
-- call: SELECT fc_binary_text('\x80ff'::bytea);
-- result: ABC|ABC|0x414243|414243|AB|0x414243|abc|xABCy|Ax|yABC€
-- result: €ÿ|€ÿ|0x80FF|80FF|€ÿ|0x414243|abc|x€ÿy|Ax|y€ÿ€
CREATE FUNCTION fc_binary_text (@b VARBINARY(10)) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @r VARCHAR(200)
  SET @r = CAST(@b AS VARCHAR(10)) + '|' + CONVERT(VARCHAR(10), @b) + '|' + CONVERT(VARCHAR(20), @b, 1) + '|' + CONVERT(VARCHAR(20), @b, 2)
  SET @r = @r + '|' + CAST(@b AS VARCHAR(2)) + '|' + CONVERT(VARCHAR(10), 0x414243, 1) + '|' + CAST(0x616263 AS VARCHAR(3))
  SET @r = @r + '|' + 'x' + @b + 'y' + '|' + 0x41 + 'x' + '|' + CONCAT('y', @b, 0x80)
  RETURN @r
END
