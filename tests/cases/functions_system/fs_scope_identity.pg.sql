CREATE OR REPLACE PROCEDURE fs_scope_identity ( INOUT vid INT DEFAULT NULL) AS $$
DECLARE v_scope_identity NUMERIC;
BEGIN
  INSERT INTO fs_orders (note) VALUES ('c');
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('fs_orders') END, v_scope_identity);
  vid := v_scope_identity;
END;
$$ LANGUAGE plpgsql;
