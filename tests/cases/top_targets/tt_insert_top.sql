-- note: INSERT TOP (n) inserts n rows: of a query, of one that takes a TOP of its own, of a UNION, and of VALUES rows with a number and with a variable.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_it_src, tt_it_dst;
-- fixture: CREATE TABLE tt_it_src (a INT, b INT); INSERT INTO tt_it_src SELECT g, g * 10 FROM generate_series(1, 6) g;
-- fixture: CREATE TABLE tt_it_dst (k VARCHAR(5), a INT, b INT);
-- call: CALL tt_insert_top(2);
-- call: SELECT k || ':' || count(*) FROM tt_it_dst GROUP BY k ORDER BY k;
-- result: q:3
-- result: tt:4
-- result: u:2
-- result: v1:1
-- result: vn:2
CREATE PROCEDURE tt_insert_top @n INT AS
BEGIN
  INSERT TOP (3) INTO tt_it_dst (k, a, b) SELECT 'q', a, b FROM tt_it_src ORDER BY a
  INSERT TOP (5) INTO tt_it_dst SELECT TOP 4 'tt', a, b FROM tt_it_src ORDER BY a DESC
  INSERT TOP (@n) INTO tt_it_dst (k, a, b) SELECT 'u', a, b FROM tt_it_src UNION ALL SELECT 'u', b, a FROM tt_it_src
  INSERT TOP (1) tt_it_dst VALUES ('v1', 1, 2), ('v1', 3, 4), ('v1', 5, 6)
  INSERT TOP (@n) tt_it_dst (k, a, b) VALUES ('vn', 1, 2), ('vn', 3, 4), ('vn', 5, 6)
END
