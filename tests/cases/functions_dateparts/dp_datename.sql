-- note: DATENAME gives month and week-day names through TO_CHAR, other parts as text; YEAR, MONTH and DAY read a literal through CAST
-- call: SELECT dp_datename('2024-03-17 10:20:30');
-- call: SELECT dp_datename('2023-12-30 08:00:00');
-- result: Sunday, March 17, 2024|Sunday|12|20240317|2024-3-15
-- result: Saturday, December 30, 2023|Saturday|52|20231230|2024-3-15
CREATE FUNCTION dp_datename (@d DATETIME) RETURNS VARCHAR(200) AS
BEGIN
  RETURN DATENAME(weekday, @d) + ', ' + DATENAME(month, @d) + ' ' + DATENAME(dd, @d) + ', ' + DATENAME(yy, @d)
    + '|' + DATENAME(dw, @d) + '|' + DATENAME(wk, @d)
    + '|' + CAST(YEAR(@d) * 10000 + MONTH(@d) * 100 + DAY(@d) AS VARCHAR(8))
    + '|' + CAST(YEAR('2024-03-15') AS VARCHAR(4)) + '-' + CAST(MONTH('2024-03-15') AS VARCHAR(2))
    + '-' + CAST(DAY('2024-03-15') AS VARCHAR(2))
END
GO
