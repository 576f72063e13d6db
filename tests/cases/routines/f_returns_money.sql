-- note: a MONEY function's value has four decimals, rounded: 10 * 1.19999 is 11.9999, not 11.99990; 0.00005 * 1.19999 is 0.0001
-- call: SELECT f_returns_money(10), f_returns_money(0.00005);
-- result: 11.9999|0.0001
CREATE FUNCTION dbo.f_returns_money (@net MONEY) RETURNS MONEY AS
BEGIN
  RETURN @net * 1.19999
END
