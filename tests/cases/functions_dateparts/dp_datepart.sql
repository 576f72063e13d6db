-- note: DATEPART by part word; week days and weeks count from Sunday (SQL Server's default first day), seconds are whole, ms the fraction; 2024-03-17 and 2023-01-01 are Sundays
-- call: SELECT dp_datepart('2024-03-17 10:20:30.120');
-- call: SELECT dp_datepart('2024-03-16 23:59:58');
-- call: SELECT dp_datepart('2023-01-01 00:00:05');
-- result: 2024-3-17|1|77|1|12|11|10:20:30.120
-- result: 2024-3-16|1|76|7|11|11|23:59:58.0
-- result: 2023-1-1|1|1|1|1|52|0:0:5.0
CREATE FUNCTION dp_datepart (@d DATETIME) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @dw INT, @wk INT, @iso INT
  SET @dw = DATEPART(dw, @d)
  SET @wk = DATEPART(wk, @d)
  SET @iso = DATEPART(isowk, @d)
  RETURN CAST(DATEPART(yy, @d) AS VARCHAR(4)) + '-' + CAST(DATEPART(mm, @d) AS VARCHAR(2)) + '-'
    + CAST(datepart(dd, @d) AS VARCHAR(2))
    + '|' + CAST(DATEPART(qq, @d) AS VARCHAR(1)) + '|' + CAST(DATEPART(dy, @d) AS VARCHAR(3))
    + '|' + CAST(@dw AS VARCHAR(1)) + '|' + CAST(@wk AS VARCHAR(2)) + '|' + CAST(@iso AS VARCHAR(2))
    + '|' + CAST(DATEPART(hh, @d) AS VARCHAR(2)) + ':' + CAST(DATEPART(mi, @d) AS VARCHAR(2))
    + ':' + CAST(DATEPART(ss, @d) AS VARCHAR(2)) + '.' + CAST(DATEPART(ms, @d) AS VARCHAR(3))
END
GO
