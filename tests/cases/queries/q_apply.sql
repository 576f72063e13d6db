-- note: CROSS APPLY of a TOP 1 correlated query keeps one row of each order that has lines; OUTER APPLY keeps every order, with NULL where nothing applies.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS qa_lines; DROP TABLE IF EXISTS qa_orders;
-- fixture: CREATE TABLE qa_orders (id INT PRIMARY KEY); CREATE TABLE qa_lines (order_id INT, amount INT);
-- fixture: INSERT INTO qa_orders VALUES (1), (2), (3); INSERT INTO qa_lines VALUES (1, 10), (1, 50), (2, 200), (2, 5);
-- call: SELECT q_apply(100);
-- result: 25032
CREATE FUNCTION q_apply(@over INT) RETURNS INT AS
BEGIN
  DECLARE @top INT, @rows INT, @unmatched INT
  SELECT @top = SUM(big.amount)
  FROM qa_orders o
  CROSS APPLY (SELECT TOP 1 l.amount FROM qa_lines l WHERE l.order_id = o.id ORDER BY l.amount DESC) big
  SELECT @rows = COUNT(*), @unmatched = SUM(CASE WHEN x.amount IS NULL THEN 1 ELSE 0 END)
  FROM qa_orders o
  OUTER APPLY (SELECT TOP 1 l.amount FROM qa_lines l WHERE l.order_id = o.id AND l.amount > @over) AS x
  RETURN @top * 100 + @rows * 10 + @unmatched
END
