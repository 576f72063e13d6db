CREATE OR REPLACE  FUNCTION q_apply(vover INT) RETURNS INT AS $$
  DECLARE v_top INT; v_rows INT; v_unmatched INT;
BEGIN
  SELECT trunc_for_int(SUM(big.amount)) INTO v_top
  FROM qa_orders o
  CROSS JOIN LATERAL (SELECT l.amount FROM qa_lines l WHERE l.order_id = o.id ORDER BY l.amount DESC NULLS LAST LIMIT 1) big;
  SELECT COUNT(*), SUM(CASE WHEN x.amount IS NULL THEN 1 ELSE 0 END) INTO v_rows, v_unmatched
  FROM qa_orders o
  LEFT JOIN LATERAL (SELECT l.amount FROM qa_lines l WHERE l.order_id = o.id AND l.amount > vover LIMIT 1) AS x ON TRUE;
  RETURN v_top * 100 + v_rows * 10 + v_unmatched;
END;
$$ LANGUAGE plpgsql;
