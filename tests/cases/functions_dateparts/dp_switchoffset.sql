-- note: SWITCHOFFSET(@utc, '+05:30') read as a date or time gives the local time at the new offset (03:30 on 1 April for 22:00 +00:00 on 31 March), in any session time zone: CONVERT and CAST to DATETIME2 and DATE, DATEPART, DATENAME and DAY
-- call: SET TIME ZONE 'Europe/Berlin';
-- call: SELECT dp_switchoffset('2024-03-31 22:00:00 +00:00');
-- result: 2024-04-01 03:30:00.0000000|2024-04-01|3|30|Monday|1|2024-03-31 14:00:00.0000000
CREATE FUNCTION dp_switchoffset (@utc DATETIMEOFFSET) RETURNS VARCHAR(200) AS
BEGIN
  RETURN CONVERT(VARCHAR(30), CONVERT(DATETIME2, SWITCHOFFSET(@utc, '+05:30')), 121)
    + '|' + CONVERT(VARCHAR(10), CAST(SWITCHOFFSET(@utc, '+05:30') AS DATE), 23)
    + '|' + CAST(DATEPART(hour, SWITCHOFFSET(@utc, '+05:30')) AS VARCHAR(5))
    + '|' + CAST(DATEPART(minute, SWITCHOFFSET(@utc, '+05:30')) AS VARCHAR(5))
    + '|' + DATENAME(weekday, SWITCHOFFSET(@utc, '+05:30'))
    + '|' + CAST(DAY(SWITCHOFFSET(@utc, '+05:30')) AS VARCHAR(5))
    + '|' + CONVERT(VARCHAR(30), CAST(SWITCHOFFSET(@utc, '-08:00') AS DATETIME2), 121)
END
