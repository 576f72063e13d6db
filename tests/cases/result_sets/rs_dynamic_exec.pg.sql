CREATE OR REPLACE PROCEDURE rs_dynamic_exec ( vsort VARCHAR(20), vmin INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_sql TEXT = '';
BEGIN
  vsort := CAST(vsort AS VARCHAR(20));
  v_sql := 'SELECT id, name, qty FROM rs_dyn_items WHERE qty >= ' || CAST(pellador_fit_text(vmin, 10, 'nvarchar') AS VARCHAR(10));
  v_sql := v_sql || ' ORDER BY ' || vsort || ' DESC';
  OPEN cur FOR EXECUTE (v_sql);
  EXECUTE ('UPDATE rs_dyn_items SET qty = qty + 1 WHERE qty = 0;');
  OPEN cur2 FOR EXECUTE ('/* what is left */ SELECT COUNT(*) FROM rs_dyn_items WHERE qty > 0 AND qty < 5');
END;
$$ LANGUAGE plpgsql;
