-- note: an integer too long for a VARCHAR gives * in CAST, CONVERT and an assignment; for an NVARCHAR, and a decimal for any string type, it is SQL Server's arithmetic overflow error, which a CATCH reads as 8115; a number that fits keeps its text
-- call: SELECT fc_number_fit(123456, 1234.50);
-- call: SELECT fc_number_fit(12, 1.50);
-- result: *|*|*|*|*|1234.50|8115|8115|8115
-- result: 12|12|12|12|*|1.50|12|8115|8115
CREATE FUNCTION fc_number_fit (@n INT, @m DECIMAL(6, 2)) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @s VARCHAR(3), @t VARCHAR(3), @r VARCHAR(200)
  SET @s = @n
  SELECT @t = @n * 10 / 10
  SET @r = CAST(@n AS VARCHAR(3)) + '|' + CONVERT(VARCHAR(3), @n) + '|' + @s + '|' + @t + '|' + CAST(123456 AS VARCHAR(3))
    + '|' + CAST(@m AS VARCHAR(7))
  BEGIN TRY
    SET @r = @r + '|' + CAST(@n AS NVARCHAR(3))
  END TRY
  BEGIN CATCH
    SET @r = @r + '|' + CAST(ERROR_NUMBER() AS VARCHAR(10))
  END CATCH
  BEGIN TRY
    SET @s = @m
    SET @r = @r + '|' + @s
  END TRY
  BEGIN CATCH
    SET @r = @r + '|' + CAST(ERROR_NUMBER() AS VARCHAR(10))
  END CATCH
  BEGIN TRY
    SET @r = @r + '|' + CAST(12.5 AS VARCHAR(2))
  END TRY
  BEGIN CATCH
    SET @r = @r + '|' + CAST(ERROR_NUMBER() AS VARCHAR(10))
  END CATCH
  RETURN @r
END
