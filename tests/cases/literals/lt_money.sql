-- note: money literals ($5.25, $.5, -$0.25) in arithmetic are the numbers they hold.
-- call: SELECT lt_money(2), lt_money(1);
-- result: 10.50|4.75
CREATE FUNCTION dbo.lt_money (@qty INT, @fee MONEY = $.5) RETURNS DECIMAL(10,2) AS
BEGIN
  DECLARE @total DECIMAL(10,2) = $5.25 * @qty
  IF @qty = 1 SET @total = @total - $1 + @fee + -$0.25 + $.25
  RETURN @total
END
