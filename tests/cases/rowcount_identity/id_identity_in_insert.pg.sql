CREATE OR REPLACE PROCEDURE id_add_lines ( vc VARCHAR(10)) AS $$
DECLARE v_scope_identity NUMERIC; v_session_identity NUMERIC;
BEGIN
  vc := CAST(vc AS VARCHAR(10));
  INSERT INTO id_orders_ii (customer) VALUES (vc);
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_orders_ii') END, v_scope_identity);
  v_session_identity := session_identity();
  INSERT INTO id_lines_ii (order_id, item) VALUES (v_session_identity, vc || '-1');
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_lines_ii') END, v_scope_identity);
  v_session_identity := session_identity();
  INSERT INTO id_lines_ii (order_id, item) SELECT v_session_identity, vc || '-' || tag FROM id_tags_ii ORDER BY tag NULLS FIRST;
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_lines_ii') END, v_scope_identity);
  INSERT INTO id_lines_ii (order_id, item) SELECT v_scope_identity, vc || '-s' || tag FROM id_tags_ii ORDER BY tag NULLS FIRST;
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_lines_ii') END, v_scope_identity);
END;
$$ LANGUAGE plpgsql;
