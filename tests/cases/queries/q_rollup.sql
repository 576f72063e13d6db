-- note: GROUP BY ... WITH ROLLUP and WITH CUBE add the subtotal rows: 3 groups, 2 subtotals by a and a total; the cube adds 2 by b.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS q_rollup_t;
-- fixture: CREATE TABLE q_rollup_t (a INT, b INT, c INT); INSERT INTO q_rollup_t VALUES (1, 1, 1), (1, 2, 2), (2, 1, 3);
-- call: CALL q_rollup(0, 0);
-- result: 6|8
CREATE PROCEDURE q_rollup @rollup INT OUTPUT, @cube INT OUTPUT AS
BEGIN
  SELECT @rollup = COUNT(*) FROM (SELECT a, b, SUM(c) AS s FROM q_rollup_t GROUP BY a, b WITH ROLLUP) x
  SELECT @cube = COUNT(*) FROM (SELECT a, b, SUM(c) AS s FROM q_rollup_t GROUP BY a, b WITH CUBE) y
END
