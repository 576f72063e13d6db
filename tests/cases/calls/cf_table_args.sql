-- note: a table function in FROM and in CROSS APPLY given a DATETIME at 23:59 on the last day of a month and a DECIMAL 2.75.
-- needs: cf_days
-- call: SET client_min_messages = warning;
-- call: SELECT cf_table_args('2024-01-31 23:59', 2.75);
-- result: 2024-01-31 2 2
CREATE FUNCTION dbo.cf_table_args (@when DATETIME, @count DECIMAL(5,2))
RETURNS VARCHAR(40)
AS
BEGIN
  DECLARE @out VARCHAR(40), @applied INT
  SELECT @out = CONVERT(VARCHAR(10), d, 120) + ' ' + CAST(n AS VARCHAR(10)) FROM dbo.cf_days(@when, @count)
  SELECT @applied = x.n FROM (VALUES (1)) AS v (k) CROSS APPLY dbo.cf_days(@when, @count) AS x
  RETURN @out + ' ' + CAST(@applied AS VARCHAR(10))
END
