-- note: MONEY arithmetic as text takes MONEY's styles as a MONEY variable does: style 0 (CAST, a message) two decimals, rounded, CONVERT style 1 thousands separators and two decimals, style 2 four decimals; CONCAT writes style 0 too; a MONEY column alone and in arithmetic as well
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fc_met_lines;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO fc_met_lines VALUES (1, 823.00, 3);
-- call: BEGIN;
-- call: CALL fc_money_expression_text(19.99, 3, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: Total: 59.97|2,469.00|2469.0000|Net 119.94|823.00|2,469.00
CREATE TABLE fc_met_lines (id INT, price MONEY, qty INT)
GO
CREATE PROCEDURE fc_money_expression_text @price MONEY, @qty INT AS
BEGIN
  SELECT 'Total: ' + CAST(@price * @qty AS VARCHAR(20)) AS total, CONVERT(VARCHAR(20), l.price * @qty, 1) AS grouped,
    CONVERT(VARCHAR(20), l.price * l.qty, 2) AS four, CONCAT('Net ', @price * (@qty + 3)) AS net,
    CAST(l.price AS VARCHAR(20)) AS line_price, CONVERT(VARCHAR(20), price * qty, 1) AS line_total
  FROM fc_met_lines l
END
