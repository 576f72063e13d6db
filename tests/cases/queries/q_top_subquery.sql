-- note: TOP (SELECT ...): the count a sub-query gives becomes a LIMIT, in a query, its select list after "*", UPDATE and DELETE
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS q_ts_item, q_ts_quota;
-- fixture: CREATE TABLE q_ts_item (id INT, done INT);
-- fixture: CREATE TABLE q_ts_quota (kind VARCHAR(10), n INT);
-- fixture: INSERT INTO q_ts_item SELECT g, 0 FROM generate_series(1, 10) g;
-- fixture: INSERT INTO q_ts_quota VALUES ('read', 3), ('mark', 2), ('drop', 4);
-- call: CALL q_top_subquery(NULL, NULL);
-- result: 6|3
-- call: SELECT count(*) FILTER (WHERE done = 1), count(*) FROM q_ts_item;
-- result: 2|6
CREATE PROCEDURE q_top_subquery @sum INT OUTPUT, @rows INT OUTPUT AS
BEGIN
  SELECT @sum = SUM(id) FROM (SELECT TOP (SELECT n FROM q_ts_quota WHERE kind = 'read') id FROM q_ts_item ORDER BY id) AS firsts
  SELECT @rows = COUNT(*) FROM (SELECT TOP (SELECT n FROM q_ts_quota WHERE kind = 'read') * FROM q_ts_item) AS s
  UPDATE TOP (SELECT n FROM q_ts_quota WHERE kind = 'mark') q_ts_item SET done = 1 WHERE id > 8
  DELETE TOP (SELECT n FROM q_ts_quota WHERE kind = 'drop') FROM q_ts_item WHERE id < 5
END
