-- note: FOR JSON AUTO over a join: rows that follow each other with the same columns of the first table share its object, their own columns in its array; an expression goes with the table of the column before it
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fj_orders, fj_lines; CREATE TABLE fj_orders (order_id INT, placed DATE); CREATE TABLE fj_lines (order_id INT, line_no INT, item VARCHAR(10), qty INT);
-- fixture: INSERT INTO fj_orders VALUES (1, '2024-02-29'), (2, '2024-03-01'); INSERT INTO fj_lines VALUES (1, 2, 'b', 1), (2, 1, 'c', NULL), (1, 1, 'a', 3);
-- call: SELECT fj_orders_doc();
-- result: [{"order_id":1,"placed":"2024-02-29","l":[{"item":"a","total":6},{"item":"b","total":2}]},{"order_id":2,"placed":"2024-03-01","l":[{"item":"c"}]}]
CREATE FUNCTION fj_orders_doc() RETURNS NVARCHAR(MAX) AS
BEGIN
  RETURN (SELECT o.order_id, o.placed, l.item, l.qty * 2 AS total
          FROM fj_orders o JOIN fj_lines l ON l.order_id = o.order_id
          ORDER BY o.order_id, l.line_no
          FOR JSON AUTO)
END
