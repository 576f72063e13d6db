-- note: a DECIMAL quotient has T-SQL's scale, cut toward zero: @done * 100.0 / @total is DECIMAL(26,12) (1 of 3 gives 33.333333333333%, 2 of 3 66.666666666666%, 20000000 of 3 666666666.666666666666, where PostgreSQL's own quotient keeps eight decimals there and rounds the last), DECIMAL(10,2) / DECIMAL(10,2) has 13 decimals, and NUMERIC(9,2) columns' quotient cast to text in a select list before its FROM has 12
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_shares CASCADE;
-- call: INSERT INTO fn_shares VALUES (1, 2, 3), (2, 1, 8);
-- call: SELECT fn_decimal_quotient(1, 3, 2, 3);
-- call: SELECT fn_decimal_quotient(2, 3, 1, 8);
-- call: SELECT fn_decimal_quotient(20000000, 3, -2, 3);
-- result: 33.333333333333%|0.6666666666666|0.666666666666
-- result: 66.666666666666%|0.1250000000000|0.666666666666
-- result: 666666666.666666666666%|-0.6666666666666|0.666666666666
CREATE TABLE fn_shares (id INT, part NUMERIC(9, 2), whole NUMERIC(9, 2))
GO
CREATE FUNCTION fn_decimal_quotient (@done INT, @total INT, @a DECIMAL(10, 2), @b DECIMAL(10, 2)) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CAST(@done * 100.0 / @total AS VARCHAR(30)) + '%|' + CAST(@a / @b AS VARCHAR(30)) + '|'
    + (SELECT CAST(part / whole AS VARCHAR(30)) FROM fn_shares WHERE id = 1)
END
