-- note: TOP n PERCENT takes the ceiling of n percent of the rows: 10 PERCENT of 11 rows is 2, 50 PERCENT of 11 is 6, in a query, a sub-query, an INSERT ... SELECT, WITH TIES, a SELECT that sets variables (the last row's value) and an UPDATE (the rows its condition takes).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tp_sale CASCADE;
-- fixture: DROP TABLE IF EXISTS tp_best CASCADE;
-- fixture: CREATE TABLE tp_sale (name VARCHAR(10), total INT);
-- fixture: CREATE TABLE tp_best (name VARCHAR(10));
-- fixture: INSERT INTO tp_sale SELECT 's' || g, g * 10 FROM generate_series(1, 11) g;
-- call: CALL tp_share(NULL, NULL, NULL, NULL, NULL, NULL);
-- result: s11,s10|60|1|3|3|2
CREATE PROCEDURE tp_share @top VARCHAR(40) OUTPUT, @mid INT OUTPUT, @counted INT OUTPUT, @kept INT OUTPUT,
  @ties INT OUTPUT, @changed INT OUTPUT AS
BEGIN
  DECLARE @n INT = 10
  DELETE FROM tp_best
  SELECT @top = STRING_AGG(name, ',') WITHIN GROUP (ORDER BY total DESC)
    FROM (SELECT TOP 10 PERCENT name, total FROM tp_sale ORDER BY total DESC) AS t
  SELECT TOP 50 PERCENT @mid = total FROM tp_sale ORDER BY total
  SET @counted = (SELECT COUNT(*) FROM (SELECT TOP (@n) PERCENT total FROM tp_sale WHERE total > 20 ORDER BY total) AS s)
  INSERT INTO tp_best (name) SELECT TOP 30 PERCENT name FROM tp_sale WHERE total < 100 ORDER BY total
  SET @kept = (SELECT COUNT(*) FROM tp_best)
  SELECT @ties = COUNT(*) FROM (SELECT TOP 10 PERCENT WITH TIES name FROM tp_sale ORDER BY total / 30 DESC) AS w
  UPDATE TOP (20) PERCENT tp_sale SET total = -total WHERE total > 50
  SET @changed = (SELECT COUNT(*) FROM tp_sale WHERE total < 0)
END
GO
