-- note: join hints (HASH, MERGE, LOOP, REMOTE) become comments, the joins stay: in a query, UPDATE ... FROM and DELETE ... FROM
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS q_jh_order, q_jh_line, q_jh_note;
-- fixture: CREATE TABLE q_jh_order (id INT, total INT);
-- fixture: CREATE TABLE q_jh_line (order_id INT, qty INT);
-- fixture: CREATE TABLE q_jh_note (order_id INT, note VARCHAR(20));
-- fixture: INSERT INTO q_jh_order VALUES (1, 0), (2, 0), (3, 0);
-- fixture: INSERT INTO q_jh_line VALUES (1, 5), (1, 2), (2, 4);
-- fixture: INSERT INTO q_jh_note VALUES (2, 'late'), (4, 'lost');
-- call: CALL q_join_hints(NULL, NULL);
-- result: 3|2
-- call: SELECT string_agg(id || ':' || total, ',' ORDER BY id) FROM q_jh_order;
-- result: 1:7,2:4,3:0
-- call: SELECT count(*) FROM q_jh_note;
-- result: 1
CREATE PROCEDURE q_join_hints @lines INT OUTPUT, @unmatched INT OUTPUT AS
BEGIN
  SELECT @lines = COUNT(*) FROM q_jh_order o INNER HASH JOIN q_jh_line l ON l.order_id = o.id
  SELECT @unmatched = COUNT(*)
  FROM q_jh_order o LEFT OUTER MERGE JOIN q_jh_line l ON l.order_id = o.id
  FULL HASH JOIN q_jh_note n ON n.order_id = o.id
  WHERE l.order_id IS NULL
  UPDATE o SET total = s.qty
  FROM q_jh_order o INNER LOOP JOIN (SELECT order_id, SUM(qty) AS qty FROM q_jh_line GROUP BY order_id) s ON s.order_id = o.id
  DELETE n FROM q_jh_note n inner merge join q_jh_order o ON o.id = n.order_id
END
