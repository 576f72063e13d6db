CREATE OR REPLACE PROCEDURE q_join_hints ( INOUT vlines INT DEFAULT NULL, INOUT vunmatched INT DEFAULT NULL) AS $$
BEGIN
  SELECT COUNT(*) INTO vlines FROM q_jh_order o INNER /* HASH */ JOIN q_jh_line l ON l.order_id = o.id;
  SELECT COUNT(*) INTO vunmatched
  FROM q_jh_order o LEFT OUTER /* MERGE */ JOIN q_jh_line l ON l.order_id = o.id
  FULL /* HASH */ JOIN q_jh_note n ON n.order_id = o.id
  WHERE l.order_id IS NULL;
  UPDATE q_jh_order AS o SET total = s.qty
  FROM (SELECT order_id, SUM(qty) AS qty FROM q_jh_line GROUP BY order_id) s WHERE s.order_id = o.id;
  DELETE FROM q_jh_note n using q_jh_order o WHERE o.id = n.order_id;
END;
$$ LANGUAGE plpgsql;
