CREATE OR REPLACE PROCEDURE pp_dynamic ( vtable VARCHAR(50)) AS $$
  DECLARE v_sql VARCHAR(200);
BEGIN
  vtable := CAST(vtable AS VARCHAR(50));
  v_sql := 'DELETE FROM ' || vtable;
  EXECUTE (v_sql);
  EXECUTE v_sql;
END;
$$ LANGUAGE plpgsql;
