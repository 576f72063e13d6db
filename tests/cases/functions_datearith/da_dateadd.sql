-- note: DATEADD becomes interval arithmetic with a PostgreSQL unit for every part word
-- call: SELECT da_dateadd('2024-01-31 10:20:30', 2);
-- result: 2025-01-31 10:20:30|2024-07-31 10:20:30|2024-02-29 10:20:30|2024-02-07 10:20:30|2024-01-30 10:20:30|2024-01-31 13:20:30|2024-01-31 10:25:30|2024-01-31 10:21:00
CREATE FUNCTION da_dateadd (@d DATETIME, @k INT) RETURNS VARCHAR(400) AS
BEGIN
  DECLARE @sep CHAR(1) = '|'
  RETURN CONVERT(VARCHAR(19), DATEADD(yy, 1, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(qq, @k, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(m, 1, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(wk, 1, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(dd, @k - 3, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(hh, 1 + @k, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(mi, 5, @d), 120) + @sep
    + CONVERT(VARCHAR(19), DATEADD(ss, 30, @d), 120)
END
GO
