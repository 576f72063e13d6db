-- note: a DECIMAL(9,2) function rounds its value to two decimals, half away from zero, where PostgreSQL would return 1.005; a whole number gets its two decimals
-- call: SELECT f_returns_decimal(1.005), f_returns_decimal(-1.005), f_returns_decimal(7);
-- result: 1.01|-1.01|7.00
CREATE FUNCTION dbo.f_returns_decimal (@x DECIMAL(10, 3)) RETURNS DECIMAL(9, 2) AS
BEGIN
  IF @x = 7 RETURN 7
  RETURN @x
END
