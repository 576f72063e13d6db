-- note: CAST and CONVERT between numbers and text; a number style is dropped, the "+" after a call joins or adds by its type
-- call: SELECT fc_numbers('41', 2.50);
-- result: 42|2.50|x2.5|7.50 EUR|3
CREATE FUNCTION fc_numbers (@s VARCHAR(10), @m DECIMAL(10, 2)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @i INT, @f FLOAT
  SET @i = CONVERT(INT, @s) + 1
  SET @f = CAST(@m AS FLOAT)
  RETURN CAST(@i AS VARCHAR(10)) + '|' + CONVERT(VARCHAR, @m) + '|x' + CONVERT(VARCHAR(20), @f)
    + '|' + CONVERT(VARCHAR(20), @m * 3, 1) + ' EUR|' + CONVERT(VARCHAR(5), CONVERT(INTEGER, @m + 0.5))
END
GO
