-- note: SMALLDATETIME holds whole minutes: 29.998 seconds or less round down, 29.999 up, in an assignment to a variable, a CAST and a CONVERT with a style
-- call: SELECT fc_smalldatetime('2024-01-01 10:20:29.998');
-- result: 10:20|10:21|10:21|10:20
CREATE FUNCTION fc_smalldatetime (@s VARCHAR(30)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @sd SMALLDATETIME
  SET @sd = @s
  RETURN CONVERT(VARCHAR(5), @sd, 108) + '|' + CONVERT(VARCHAR(5), CAST('2024-01-01 10:20:29.999' AS SMALLDATETIME), 108)
    + '|' + CONVERT(VARCHAR(5), CONVERT(SMALLDATETIME, '2024-01-01 10:20:30', 120), 108)
    + '|' + CONVERT(VARCHAR(5), CAST(CAST('2024-01-01 10:20:29.6' AS DATETIME) AS SMALLDATETIME), 108)
END
