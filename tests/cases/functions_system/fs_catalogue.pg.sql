CREATE OR REPLACE  FUNCTION fs_catalogue (vtable VARCHAR(128)) RETURNS VARCHAR(200) AS $$
  DECLARE v_id INT;
BEGIN
  vtable := CAST(vtable AS VARCHAR(128));
  v_id := OBJECT_ID(vtable);
  RETURN CAST(OBJECT_NAME(v_id) || ' ' || COL_NAME(v_id, 2) || ' ' || CAST(COL_LENGTH(vtable, 'name') AS VARCHAR(10))
    || ' ' || CAST(COL_LENGTH(vtable, 'qty') AS VARCHAR(10)) || ' ' || INDEX_COL(vtable, 1, 1) AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
 
