-- note: TOP in branches of UNION: each branch keeps its own row limit, and an ORDER BY after the last branch orders the whole query.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_u, tt_v, tt_out;
-- fixture: CREATE TABLE tt_u (a INT); CREATE TABLE tt_v (b INT); CREATE TABLE tt_out (k INT, x INT);
-- fixture: INSERT INTO tt_u VALUES (1), (2), (3), (4); INSERT INTO tt_v VALUES (10), (20), (30);
-- call: CALL tt_union_top(2);
-- call: SELECT count(*) FILTER (WHERE k = 1), sum(x) FILTER (WHERE k = 2), max(x) FILTER (WHERE k = 3), count(*) FILTER (WHERE k = 4), max(x) FILTER (WHERE k = 5) FROM tt_out;
-- result: 4|14|3|1|4
CREATE PROCEDURE tt_union_top @n INT AS
BEGIN
  DECLARE @c INT
  DELETE FROM tt_out
  -- Any rows of each branch: only their number shows.
  INSERT INTO tt_out (k, x) SELECT TOP 2 1, a FROM tt_u UNION ALL SELECT TOP (@n) 1, b FROM tt_v
  -- Branches in parentheses with their own ORDER BY, then the whole query's.
  INSERT INTO tt_out (k, x)
    (SELECT TOP 1 2, a FROM tt_u ORDER BY a DESC) UNION ALL (SELECT TOP 1 2, b FROM tt_v ORDER BY b) ORDER BY 2
  INSERT INTO tt_out (k, x)
    SELECT 3, COUNT(*) FROM (SELECT TOP 2 a FROM tt_u UNION ALL SELECT TOP 1 b FROM tt_v) d
  INSERT INTO tt_out (k, x)
    SELECT 4, a FROM tt_u WHERE a IN ((SELECT TOP 1 a FROM tt_u ORDER BY a) EXCEPT (SELECT TOP 1 b FROM tt_v ORDER BY b))
  -- One row in all.
  SET @c = (SELECT TOP 1 a FROM tt_u WHERE a > 3 UNION ALL SELECT TOP 1 b FROM tt_v WHERE b > 100)
  INSERT INTO tt_out (k, x) VALUES (5, @c)
END
