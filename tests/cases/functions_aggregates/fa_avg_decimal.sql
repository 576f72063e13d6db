-- note: AVG of a DECIMAL(10,2) is a DECIMAL of scale 6, cut there: 1.00, 2.00 and 2.50 give 1.833333 (PostgreSQL's own AVG 1.8333333333333333), 2.00 and 3.00 give 2.500000, 1.00, 1.00 and 0.00 give 0.666666; a DECIMAL(12,8) keeps its 8; as text in a message, and with OVER
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fa_avg_prices;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO fa_avg_prices VALUES (1, 1, 1.00, 1), (2, 1, 2.00, 2.5), (3, 1, 2.50, 2.5), (4, 2, 2.00, 0), (5, 2, 3.00, 0), (6, 3, 1.00, 0), (7, 3, 1.00, 0), (8, 3, 0.00, 0);
-- call: BEGIN;
-- call: CALL fa_avg_decimal(NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 3>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 3>
-- result: 1|1.833333|2.00000000
-- result: 2|2.500000|0.00000000
-- result: 3|0.666666|0.00000000
-- result: Average: 1.833333|0.666666
CREATE TABLE fa_avg_prices (id INT, grp INT, price DECIMAL(10,2), rate DECIMAL(12,8))
GO
CREATE PROCEDURE fa_avg_decimal AS
BEGIN
  DECLARE @text VARCHAR(40), @windowed VARCHAR(40)
  SELECT grp, AVG(price) AS average, AVG(rate) AS rate FROM fa_avg_prices GROUP BY grp ORDER BY grp
  SELECT @text = 'Average: ' + CAST(AVG(price) AS VARCHAR(20)) FROM fa_avg_prices WHERE grp = 1
  SELECT TOP 1 @windowed = CAST(AVG(price) OVER (PARTITION BY grp) AS VARCHAR(40)) FROM fa_avg_prices WHERE grp = 3
  SELECT @text AS message, @windowed AS windowed
END
