CREATE OR REPLACE PROCEDURE dml_dynamic ( vtable VARCHAR(30)) AS $$
  DECLARE v_sql VARCHAR(200);
BEGIN
  v_sql := 'DELETE FROM ' || vtable;
  EXECUTE (v_sql);
  EXECUTE ('UPDATE ' || vtable || ' SET qty = 0');
END;
$$ LANGUAGE plpgsql;
