CREATE OR REPLACE  FUNCTION fs_names (vid INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_result VARCHAR(100);
BEGIN
  SELECT CAST(CASE WHEN LENGTH(first_name) >= 2 THEN OVERLAY(first_name PLACING '. ' FROM 2 FOR 20) END || OVERLAY(last_name PLACING UPPER(SUBSTRING(last_name, 1, 1)) FROM 1 FOR 1)
    || '/' || REPLACE(last_name, 'e', 'E') AS VARCHAR(100)) INTO v_result
  FROM fs_people WHERE id = vid;
  RETURN v_result;
END;
$$ LANGUAGE plpgsql;
 
