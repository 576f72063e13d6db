CREATE OR REPLACE  FUNCTION fs_substrings (vs VARCHAR(20)) RETURNS VARCHAR(100) AS $$
  DECLARE v_head VARCHAR(20);
BEGIN
  vs := CAST(vs AS VARCHAR(20));
  v_head := LEFT(vs, 2) || RIGHT(vs, 2);
  RETURN CAST(SUBSTRING(vs, 2, 3) || '-' || v_head || '-' || REPLACE(vs, 'b', 'X') || '-' || OVERLAY(vs PLACING 'zz' FROM 1 FOR 2) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
 
