CREATE OR REPLACE  FUNCTION fs_string_agg () RETURNS VARCHAR(100) AS $$
  DECLARE v_up VARCHAR(50); v_down VARCHAR(50);
BEGIN
  SELECT CAST(STRING_AGG(name, ',' ORDER BY id) AS VARCHAR(50)) INTO v_up FROM fs_items;
  SELECT CAST(STRING_AGG(name, '-' ORDER BY id DESC) AS VARCHAR(50)) INTO v_down FROM fs_items;
  RETURN v_up || ';' || v_down;
END;
$$ LANGUAGE plpgsql;
 
