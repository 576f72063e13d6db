-- note: DATEPART and DATENAME in queries over a table's dates (2024-01-01 is a Monday): week day 1 is Sunday, and a Sunday starts a new SQL Server week
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dp_days;
-- fixture: CREATE TABLE dp_days (d TIMESTAMP(3));
-- fixture: INSERT INTO dp_days SELECT DATE '2024-01-01' + n FROM generate_series(0, 20) n;
-- call: SELECT dp_query(1);
-- call: SELECT dp_query(7);
-- call: SELECT dp_query(2);
-- result: 3|9|Sunday January 7
-- result: 3|6|Saturday January 6
-- result: 3|6|Monday January 1
CREATE FUNCTION dp_query (@wd INT) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @n INT, @weeks INT, @first VARCHAR(40)
  SELECT @n = COUNT(*), @weeks = SUM(DATEPART(wk, d)) FROM dp_days WHERE DATEPART(dw, d) = @wd
  SELECT @first = DATENAME(dw, MIN(d)) + ' ' + DATENAME(month, MIN(d)) + ' ' + DATENAME(day, MIN(d))
  FROM dp_days WHERE DATEPART(weekday, d) = @wd
  RETURN CAST(@n AS VARCHAR(3)) + '|' + CAST(@weeks AS VARCHAR(5)) + '|' + @first
END
GO
