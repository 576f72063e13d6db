CREATE OR REPLACE  FUNCTION fs_catalogue (vtable VARCHAR(128)) RETURNS VARCHAR(200) AS $$
  DECLARE v_id INT;
BEGIN
  v_id := OBJECT_ID(vtable);
  RETURN OBJECT_NAME(v_id) || ' ' || COL_NAME(v_id, 2) || ' ' || CAST(COL_LENGTH(vtable, 'name') AS VARCHAR(10))
    || ' ' || CAST(COL_LENGTH(vtable, 'qty') AS VARCHAR(10)) || ' ' || INDEX_COL(vtable, 1, 1);
END;
$$ LANGUAGE plpgsql;
 
