-- note: DATETRUNC keeps its value's type (a DATE stays a DATE) and starts a week on Sunday, as SQL Server's default DATEFIRST does, an iso_week on Monday; DATEPART(nanosecond) is the second's fraction in nanoseconds (PostgreSQL keeps six digits). 2024-05-15 is a Wednesday.
-- call: BEGIN;
-- call: CALL dp_truncate('2024-05-15', '2024-05-15 10:20:30.123456', NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: 2024-05-01|123456000|<unnamed portal 1>
-- result: 2024-05-12 00:00:00|2024-05-13 00:00:00|2024-04-01 00:00:00|2024-05-15 10:00:00|2024-05-15 10:20:30.123
CREATE PROCEDURE dp_truncate @day DATE, @at DATETIME2, @text VARCHAR(40) OUTPUT AS
BEGIN
  SET @text = CAST(DATETRUNC(month, @day) AS VARCHAR(10)) + '|' + CAST(DATEPART(nanosecond, @at) AS VARCHAR(12))
  SELECT DATETRUNC(week, @at) AS wk, DATETRUNC(iso_week, @at) AS iso, DATETRUNC(qq, @at) AS q,
    DATETRUNC(hour, @at) AS hr, DATETRUNC(ms, @at) AS ms
END
GO
