-- note: TOP, column aliases, derived tables and subqueries.
CREATE PROCEDURE q_top @n INT AS
BEGIN
  DECLARE @name VARCHAR(50), @c INT
  SELECT TOP 1 @name = name FROM customers ORDER BY created DESC
  SELECT TOP (@n) @c = d.cnt FROM (SELECT customer_id, Total = COUNT(*), cnt = COUNT(*) FROM orders
    GROUP BY customer_id HAVING COUNT(*) > 1) d ORDER BY d.cnt
  SELECT @c = COUNT(*) FROM orders o WHERE EXISTS (SELECT 1 FROM lines l WITH (NOLOCK) WHERE l.order_id = o.id)
    AND o.customer_id IN (SELECT TOP 10 id FROM customers ORDER BY id)
END
GO
