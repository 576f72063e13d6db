-- note: AVG of an integer column is an integer truncated toward zero (1 and 2 give 1, -3 and -4 give -3), in a HAVING and with OVER too, BIGINT as BIGINT; AVG of a DECIMAL keeps its fraction
-- call: SET client_min_messages = warning;
-- call: CALL fa_avg_integer('');
-- result: 1|-3|1|-3|1.500000|2
CREATE PROCEDURE fa_avg_integer @r VARCHAR(100) OUTPUT AS
BEGIN
  CREATE TABLE #v (g INT, n INT, b BIGINT, d DECIMAL(9, 2))
  INSERT INTO #v (g, n, b, d) VALUES (1, 1, 1, 1), (1, 2, 2, 2), (2, -3, -3, -3), (2, -4, -4, -4)
  DECLARE @a1 INT, @a2 INT, @b BIGINT, @w INT, @d DECIMAL(9, 6), @h INT
  SELECT @a1 = AVG(n) FROM #v WHERE g = 1
  SELECT @a2 = AVG(n) FROM #v WHERE g = 2
  SELECT @b = AVG(b) FROM #v WHERE g = 1
  SELECT TOP 1 @w = AVG(n) OVER (PARTITION BY g) FROM #v WHERE g = 2
  SELECT @d = AVG(d) FROM #v WHERE g = 1
  SELECT @h = g FROM #v GROUP BY g HAVING AVG(n) = -3
  SET @r = CAST(@a1 AS VARCHAR(10)) + '|' + CAST(@a2 AS VARCHAR(10)) + '|' + CAST(@b AS VARCHAR(20)) + '|'
    + CAST(@w AS VARCHAR(10)) + '|' + CAST(@d AS VARCHAR(20)) + '|' + CAST(@h AS VARCHAR(10))
END
