CREATE OR REPLACE PROCEDURE q_top ( vn INT) AS $$
  DECLARE v_name VARCHAR(50); v_c INT;
BEGIN
  SELECT CAST(name AS VARCHAR(50)) INTO v_name FROM customers ORDER BY created DESC LIMIT 1;
  SELECT trunc_for_int(d.cnt) INTO v_c FROM (SELECT customer_id, COUNT(*) AS Total, COUNT(*) AS cnt FROM orders
    GROUP BY customer_id HAVING COUNT(*) > 1) d ORDER BY d.cnt LIMIT vn;
  SELECT COUNT(*) INTO v_c FROM orders o WHERE EXISTS (SELECT 1 FROM lines l WHERE l.order_id = o.id)
    AND o.customer_id IN (SELECT id FROM customers ORDER BY id LIMIT 10);
END;
$$ LANGUAGE plpgsql;
