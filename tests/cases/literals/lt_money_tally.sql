-- note: "$" alone is the money value 0, as a tally table's rows are written.
-- call: SELECT lt_money_tally(7), lt_money_tally(30);
-- result: 6|24
CREATE FUNCTION dbo.lt_money_tally (@n INT) RETURNS INT AS
BEGIN
  DECLARE @count INT, @sum MONEY = $
  ;WITH e1(z) AS (SELECT z FROM (VALUES ($),($),($),($),($)) v(z)),
  e2(z) AS (SELECT a.z FROM e1 a CROSS JOIN e1 b)
  SELECT @count = COUNT(*), @sum = @sum + SUM(z) FROM (SELECT TOP (@n) z FROM e2) t
  SET @sum = @sum + $-1
  RETURN @count + @sum
END
