CREATE OR REPLACE  FUNCTION fs_substrings (vs VARCHAR(20)) RETURNS VARCHAR(100) AS $$
  DECLARE v_head VARCHAR(20);
BEGIN
  v_head := LEFT(vs, 2) || RIGHT(vs, 2);
  RETURN SUBSTRING(vs, 2, 3) || '-' || v_head || '-' || REPLACE(vs, 'b', 'X') || '-' || OVERLAY(vs PLACING 'zz' FROM 1 FOR 2);
END;
$$ LANGUAGE plpgsql;
 
