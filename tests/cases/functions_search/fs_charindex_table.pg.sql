CREATE OR REPLACE  FUNCTION fs_charindex_table (vfrom INT) RETURNS INT AS $$
  DECLARE v_n INT;
BEGIN
  SELECT COUNT(*) INTO v_n FROM fs_people
  WHERE COALESCE(NULLIF(STRPOS(SUBSTR(full_name, GREATEST(vfrom, 1)), '.'), 0) + GREATEST(vfrom, 1) - 1, 0) > 0 AND POSITION(' ' IN  full_name) > 0;
  RETURN v_n;
END;
$$ LANGUAGE plpgsql;
