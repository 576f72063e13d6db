CREATE OR REPLACE  FUNCTION fs_names (vid INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_result VARCHAR(100);
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT CAST(CASE WHEN LENGTH(first_name) >= 2 THEN OVERLAY(first_name PLACING '. ' FROM 2 FOR 20) END || OVERLAY(last_name PLACING COALESCE(UPPER(SUBSTRING(last_name, 1, 1)), '') FROM 1 FOR 1)
    || '/' || REPLACE(last_name, 'e', 'E') AS VARCHAR(100)) AS c1
  FROM fs_people WHERE id = vid LOOP v_result := select_row.c1; END LOOP;
  RETURN v_result;
END;
$$ LANGUAGE plpgsql;
 
