CREATE OR REPLACE PROCEDURE q_top ( vn INT) AS $$
  DECLARE v_name VARCHAR(50); v_c INT;
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT CAST(name AS VARCHAR(50)) AS c1 FROM customers ORDER BY created DESC NULLS LAST LIMIT 1 LOOP v_name := select_row.c1; END LOOP;
  FOR select_row IN SELECT trunc_for_int(d.cnt) AS c1 FROM (SELECT customer_id, COUNT(*) AS Total, COUNT(*) AS cnt FROM orders
    GROUP BY customer_id HAVING COUNT(*) > 1) d ORDER BY d.cnt NULLS FIRST LIMIT vn LOOP v_c := select_row.c1; END LOOP;
  SELECT COUNT(*) INTO v_c FROM orders o WHERE EXISTS (SELECT 1 FROM lines l WHERE l.order_id = o.id)
    AND o.customer_id IN (SELECT id FROM customers ORDER BY id NULLS FIRST LIMIT 10);
END;
$$ LANGUAGE plpgsql;
