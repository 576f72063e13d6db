-- note: MONEY keeps four decimals: AVG of a MONEY column holding 10, 10 and 20 and its SUM divided by 3 give 13.3333, a MONEY divided by a number or a MONEY is cut at four decimals (2 / 3 gives 0.6666, -2 / 3 gives -0.6666, 2 / 1.2345 gives 1.6200) and a product of two MONEY values is rounded to four (1.2345 * 1.2345 gives 1.5240)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fa_payments CASCADE;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO fa_payments VALUES (1, 10), (2, 10), (3, 20);
-- call: BEGIN;
-- call: CALL fa_money_scale(2, 1.2345, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 13.3333|13.3333|0.6666|-0.6666|1.6200|1.5240
CREATE TABLE fa_payments (id INT, amount MONEY)
GO
CREATE PROCEDURE fa_money_scale @m MONEY, @rate SMALLMONEY AS
BEGIN
  SELECT AVG(amount) AS average, SUM(amount) / 3 AS third, @m / 3 AS part, -@m / 3 AS negative,
    @m / @rate AS per_rate, @rate * @rate AS squared
  FROM fa_payments
END
