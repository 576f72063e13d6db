-- note: AVG of an integer column is an integer: over 1 and 2 it is 1, over -1 and -2 it is -1, for a table of the script and for one the script does not create (its value cut on assignment)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ai_qty;
-- fixture: CREATE TABLE ai_qty (g INT, qty INT);
-- fixture: INSERT INTO ai_qty VALUES (1, 1), (1, 2), (2, -1), (2, -2);
-- call: SET client_min_messages = warning;
-- call: CALL ai_avg(NULL);
-- result: 1|-1|1|-1
CREATE PROCEDURE ai_avg @r VARCHAR(100) OUTPUT AS
BEGIN
  CREATE TABLE #ai_q (g INT, qty INT)
  INSERT INTO #ai_q (g, qty) VALUES (1, 1), (1, 2), (2, -1), (2, -2)
  DECLARE @a INT, @b INT, @c INT, @e INT
  SELECT @a = AVG(qty) FROM ai_qty WHERE g = 1
  SELECT @b = AVG(qty) FROM ai_qty WHERE g = 2
  SELECT @c = AVG(qty) FROM #ai_q WHERE g = 1
  SET @e = (SELECT AVG(qty) FROM #ai_q WHERE g = 2)
  SET @r = CAST(@a AS VARCHAR(10)) + '|' + CAST(@b AS VARCHAR(10)) + '|' + CAST(@c AS VARCHAR(10)) + '|'
    + CAST(@e AS VARCHAR(10))
END
