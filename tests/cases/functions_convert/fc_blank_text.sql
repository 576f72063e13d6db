-- note: blank text ('' or spaces) converts to 0 for the integer, floating and money types and to 1900-01-01 for DATETIME and SMALLDATETIME, from a variable, a CHAR, a string call and TRY_CAST alike; NULL stays NULL and DECIMAL fails, as in SQL Server. PostgreSQL refuses blank text for all of them.
-- call: CALL fc_blank_text('', NULL);
-- call: CALL fc_blank_text('   ', NULL);
-- result: 0|zero|1900-01-01|1900-01-01 00:00|null|error
-- result: 0|zero|1900-01-01|1900-01-01 00:00|null|error
CREATE PROCEDURE fc_blank_text @s VARCHAR(10), @out VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @c CHAR(4) = @s, @none VARCHAR(10), @i INT, @b BIGINT, @t TINYINT, @sm SMALLINT, @f FLOAT, @r REAL,
    @m MONEY, @m2 SMALLMONEY, @d DATETIME, @d2 SMALLDATETIME
  SET @i = CAST(@s AS INT)
  SET @b = CONVERT(BIGINT, @c)
  SET @t = CAST(LTRIM(@s) AS TINYINT)
  SET @sm = CONVERT(SMALLINT, ISNULL(@s, '')) + CAST('' AS INT) + TRY_CAST(@s AS INT)
  SET @f = CAST(@s AS FLOAT)
  SET @r = CONVERT(REAL, @s)
  SET @m = CAST(@s AS MONEY)
  SET @m2 = CONVERT(SMALLMONEY, @c)
  SET @d = CAST(@s AS DATETIME)
  SET @d2 = CONVERT(SMALLDATETIME, @s)
  SET @out = CAST(@i + @b + @t + @sm AS VARCHAR(10))
    + '|' + IIF(@f = 0 AND @r = 0 AND @m = 0 AND @m2 = 0 AND TRY_CAST(@s AS MONEY) = 0, 'zero', 'other')
    + '|' + CONVERT(VARCHAR(10), @d, 120) + '|' + CONVERT(VARCHAR(16), @d2, 120)
    + '|' + ISNULL(CAST(CAST(@none AS INT) AS VARCHAR(5)), 'null')
  BEGIN TRY
    SET @out = @out + '|' + CAST(CAST(@s AS DECIMAL(10, 2)) AS VARCHAR(20))
  END TRY
  BEGIN CATCH
    SET @out = @out + '|error'
  END CATCH
END
