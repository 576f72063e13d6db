-- note: a number given as a date counts days from 1900-01-01, and a DATETIME cast to float counts days and their fraction: the classic forms that cut a time off give the day, also before 1900
-- call: SELECT da_day_counts('2025-02-28 18:40:00');
-- call: SELECT da_day_counts('1899-12-30 18:40:00');
-- result: 2025-02-28 00:00:00|2025-02-28 00:00:00|2025-02-28 00:00:00|2025-02-25 00:00:00|2025-02-28 00:00:00|2025-02-28 00:00:00|2025-02-01 00:00:00|2025-03-01 00:00:00|45714.7778
-- result: 1899-12-30 00:00:00|1899-12-30 00:00:00|1899-12-30 00:00:00|1899-12-27 00:00:00|1899-12-30 00:00:00|1899-12-30 00:00:00|1899-12-01 00:00:00|1899-12-31 00:00:00|-1.2222
CREATE FUNCTION da_day_counts (@when DATETIME) RETURNS VARCHAR(300) AS
BEGIN
  DECLARE @sep CHAR(1) = '|', @days INT
  SET @days = DATEDIFF(day, 0, @when) + 1
  RETURN CONVERT(VARCHAR(19), DATEADD(day, 0, DATEDIFF(day, 0, @when)), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(dd, 0, DATEDIFF(dd, 0, @when)), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(d, 0, DATEDIFF(d, 0, @when)), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(day, -3, DATEDIFF(day, 0, @when)), 120) + @sep
    + CONVERT(VARCHAR(19), CAST(FLOOR(CAST(@when AS float)) AS datetime), 120) + @sep
    + CONVERT(VARCHAR(19), CONVERT(datetime, FLOOR(CONVERT(float, @when))), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(month, DATEDIFF(month, 0, @when), 0), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(day, 0, @days), 120) + @sep
    + CAST(CAST(CAST(@when AS float) AS DECIMAL(12, 4)) AS VARCHAR(20))
END
