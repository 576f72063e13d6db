CREATE OR REPLACE PROCEDURE id_add_order ( vnote VARCHAR(10), INOUT vown INT DEFAULT NULL, INOUT vany INT DEFAULT NULL) AS $$
DECLARE v_scope_identity NUMERIC;
BEGIN
  vnote := CAST(vnote AS VARCHAR(10));
  INSERT INTO id_orders_si (note) VALUES (vnote);
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_orders_si') END, v_scope_identity);
  vown := v_scope_identity;
  vany := session_identity();
  IF vnote IS NOT NULL THEN
    INSERT INTO id_lines_si (order_id, note) VALUES (v_scope_identity, vnote);
    v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_lines_si') END, v_scope_identity);
  END IF;
END;
$$ LANGUAGE plpgsql;
