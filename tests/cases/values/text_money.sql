-- note: MONEY and SMALLMONEY give two decimals, rounded (CAST, CONVERT style 0, CONCAT), thousands separators with style 1 and four decimals with style 2, also for a parameter passed fewer
-- call: SELECT vt_money(1234.5678, -0.5);
-- call: SELECT vt_money(1000000, 2);
-- result: 1234.57 1,234.57 1234.5678 -0.50/-0.50/-0.5000
-- result: 1000000.00 1,000,000.00 1000000.0000 2.00/2.00/2.0000
CREATE FUNCTION vt_money (@m MONEY, @s SMALLMONEY) RETURNS VARCHAR(200) AS
BEGIN
  RETURN CAST(@m AS VARCHAR(20)) + ' ' + CONVERT(VARCHAR(20), @m, 1) + ' ' + CONVERT(VARCHAR(20), @m, 2) + ' '
    + CONCAT(@s, '/', CONVERT(VARCHAR(20), @s, 0), '/', CONVERT(VARCHAR(20), @s, 2))
END
