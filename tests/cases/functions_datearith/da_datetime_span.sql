-- note: DATETIME minus DATETIME is the span after 1900-01-01 (CONVERT style 108, DATEDIFF from 0), a DATETIME cast to INT is its day number rounded at noon, and DATEDIFF of two TIME values counts the boundaries between them.
-- call: SELECT da_datetime_span('2024-01-31 11:59:00', '2024-02-01 13:30:15', '10:59:50', '11:00:10');
-- result: 01:31:15|91875|45320|45322|20|1
CREATE FUNCTION da_datetime_span (@a DATETIME, @b DATETIME, @t1 TIME, @t2 TIME) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @dur DATETIME = @b - @a
  RETURN CONVERT(varchar(8), @dur, 108) + '|' + CAST(DATEDIFF(second, 0, @b - @a) AS VARCHAR(12)) + '|'
    + CAST(CAST(@a AS int) AS VARCHAR(12)) + '|' + CAST(CAST(@b AS int) AS VARCHAR(12)) + '|'
    + CAST(DATEDIFF(second, @t1, @t2) AS VARCHAR(12)) + '|' + CAST(DATEDIFF(minute, @t1, @t2) AS VARCHAR(12))
END
