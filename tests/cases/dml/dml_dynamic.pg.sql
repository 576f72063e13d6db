CREATE OR REPLACE PROCEDURE dml_dynamic ( vtable VARCHAR(30)) AS $$
  DECLARE v_sql VARCHAR(200);
BEGIN
  vtable := CAST(vtable AS VARCHAR(30));
  v_sql := 'DELETE FROM ' || vtable;
  EXECUTE (v_sql);
  EXECUTE ('UPDATE ' || vtable || ' SET qty = 0');
END;
$$ LANGUAGE plpgsql;
