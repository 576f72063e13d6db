-- note: DATEADD on a DATE gives a DATE, written without a time; on a DATETIME it keeps the time
-- call: SELECT da_dateadd_date('2025-02-28', '2025-01-31 18:40:00');
-- result: 2025-03-01|2025-02-28|2025-02-28|2025-02-01 18:40:00
CREATE FUNCTION da_dateadd_date (@d DATE, @when DATETIME) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @sep CHAR(1) = '|', @month_end DATE = '2025-01-31', @first DATE = '2025-02-01'
  RETURN CAST(DATEADD(day, 1, @d) AS VARCHAR(30)) + @sep
    + CONVERT(VARCHAR(30), DATEADD(month, 1, @month_end)) + @sep
    + CAST(DATEADD(dd, -1, DATEADD(month, 1, @first)) AS VARCHAR(10)) + @sep
    + CONVERT(VARCHAR(19), DATEADD(day, 1, @when), 120)
END
