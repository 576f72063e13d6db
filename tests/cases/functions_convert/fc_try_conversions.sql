-- note: TRY_CONVERT, TRY_PARSE and TRY_CAST keep their target types: text that does not read gives NULL, '' converts to 0, a decimal is truncated to an integer, thousands commas parse
-- call: SELECT fc_try_conversions('42'), fc_try_conversions(' 7 '), fc_try_conversions('4.7'), fc_try_conversions(''), fc_try_conversions('1,234'), fc_try_conversions('x');
-- result: 42|7|4|0|1234|-1
CREATE FUNCTION fc_try_conversions (@s VARCHAR(20)) RETURNS INT AS
BEGIN
  DECLARE @n INT = TRY_CONVERT(INT, @s)
  IF @n IS NULL SET @n = TRY_PARSE(@s AS INT USING 'en-US')
  IF @n IS NULL AND TRY_CAST(@s AS DECIMAL(10, 2)) IS NULL RETURN -1
  RETURN ISNULL(@n, TRY_CAST(TRY_CAST(@s AS DECIMAL(10, 2)) AS INT))
END
