-- note: a DATEADD inside another adds in SQL Server's order (month start, month end); fractional counts are truncated; a quoted date and a comment inside the call
-- call: SELECT da_month_edges('2024-01-31');
-- result: 2024-02-01|2024-01-31|2024-02-01|2024-01-30|2024-02-01|2024-04-30
CREATE FUNCTION da_month_edges (@d DATE) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CONVERT(VARCHAR(10), DATEADD(month, 1, DATEADD(day, 1 - DAY(@d), @d)), 120) + '|'
    + CONVERT(VARCHAR(10), DATEADD(day, -1, DATEADD(month, 1, DATEADD(day, 1 - DAY(@d), @d))), 120) + '|'
    + CONVERT(VARCHAR(10), DATEADD(dd, 1.7, @d), 120) + '|'
    + CONVERT(VARCHAR(10), DATEADD(dd, -1.7, @d), 120) + '|'
    + CONVERT(VARCHAR(10), DATEADD(dd /* unit */, 1, '2024-01-31'), 120) + '|'
    + CONVERT(VARCHAR(10), DATEADD(qq, 1.9, DATEADD(mm, 0, @d)), 120)
END
