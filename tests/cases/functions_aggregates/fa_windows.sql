-- note: RANK, DENSE_RANK and ROW_NUMBER with OVER; MIN, MAX and SUM with OVER inside expressions
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fa_w; CREATE TABLE fa_w (g INT, v INT); INSERT INTO fa_w VALUES (1, 10), (1, 10), (1, 20), (2, 5), (2, 7);
-- call: SELECT fa_windows(1);
-- result: 3|2|4|74|10
CREATE FUNCTION fa_windows (@g INT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @r INT, @d INT, @n INT, @m INT, @w INT
  SET @r = (SELECT MAX(rk) FROM (SELECT RANK() OVER (ORDER BY v) AS rk FROM fa_w WHERE g = @g) x)
  SET @d = (SELECT MAX(dr) FROM (SELECT DENSE_RANK() OVER (PARTITION BY g ORDER BY v DESC) dr FROM fa_w) x)
  SET @n = (SELECT COUNT(*) FROM (SELECT ROW_NUMBER() OVER (ORDER BY g, v) AS rn, v FROM fa_w) x WHERE rn > @g)
  SET @m = (SELECT SUM(mx) FROM (SELECT MAX(v) OVER (PARTITION BY g) AS mx, SUM(v) OVER (PARTITION BY g ORDER BY v) AS rs FROM fa_w) x)
  SELECT TOP 1 @w = MAX(v) OVER (PARTITION BY g) - MIN(v) OVER (PARTITION BY g) FROM fa_w WHERE g = @g
  RETURN CAST(@r AS VARCHAR(10)) + '|' + CAST(@d AS VARCHAR(10)) + '|' + CAST(@n AS VARCHAR(10)) + '|'
    + CAST(@m AS VARCHAR(10)) + '|' + CAST(@w AS VARCHAR(10))
END
