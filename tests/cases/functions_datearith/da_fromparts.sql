-- note: DATETIME2FROMPARTS and TIMEFROMPARTS build the value of their parts, the fraction counted in units of their precision; a seventh digit is cut, so the day's last instant stays in its day; a NULL part gives NULL
-- call: SELECT da_fromparts(5), da_fromparts(NULL) IS NULL;
-- result: 2024-02-29 23:59:59.999|2024-02-29|2024-01-02 03:04:05.5|09:30:00.25|t
CREATE FUNCTION da_fromparts (@s INT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @last DATETIME2 = DATETIME2FROMPARTS(2024, 2, 29, 23, 59, 59, 9999999, 7)
  RETURN CONVERT(VARCHAR(23), @last, 121) + '|' + CONVERT(VARCHAR(10), CAST(@last AS DATE), 23) + '|'
    + CAST(DATETIME2FROMPARTS(2024, 1, 2, 3, 4, @s, 5, 1) AS VARCHAR(30)) + '|'
    + CAST(TIMEFROMPARTS(9, 30, 0, 25, 2) AS VARCHAR(20))
END
GO
