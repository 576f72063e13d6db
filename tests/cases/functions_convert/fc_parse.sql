-- note: PARSE reads text as .NET's en-US does (thousands commas, a currency sign for MONEY) and fails where TRY_PARSE gives NULL, with SQL Server's message; a culture after USING goes into the call
-- call: SELECT fc_parse('1,234', '$1,234.50'), fc_parse('12x', '7');
-- call: CALL fc_parse_check(' 42 ', NULL);
-- call: CALL fc_parse_check('12x', NULL);
-- result: 1235|2469.00|1|-1|14.00|0
-- result: 42
-- result: Error converting string value '12x' into
CREATE FUNCTION fc_parse (@n VARCHAR(20), @m VARCHAR(20)) RETURNS VARCHAR(60) AS
BEGIN
  DECLARE @i INT = ISNULL(TRY_PARSE(@n AS INT USING 'en-US'), -2) + 1
  RETURN CONCAT(@i, '|', CAST(PARSE(@m AS MONEY USING 'en-US') * 2 AS DECIMAL(10,2)), '|',
    CASE WHEN TRY_PARSE(@n AS DECIMAL(10,2)) > 0 THEN 1 ELSE 0 END)
END
GO
CREATE PROCEDURE fc_parse_check @s VARCHAR(20), @msg VARCHAR(60) OUTPUT AS
BEGIN
  DECLARE @i INT
  BEGIN TRY
    SET @i = PARSE(@s AS INT)
    SET @msg = CAST(@i AS VARCHAR(20))
  END TRY
  BEGIN CATCH
    SET @msg = LEFT(ERROR_MESSAGE(), 40)
  END CATCH
END
GO
