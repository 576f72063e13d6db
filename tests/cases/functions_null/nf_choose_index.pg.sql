CREATE OR REPLACE  FUNCTION nf_choose_index (vd DECIMAL(5, 2), vf DOUBLE PRECISION, vm NUMERIC(19,4)) RETURNS VARCHAR(40) AS $$
BEGIN
  vd := CAST(vd AS NUMERIC(5,2));
  vm := CAST(vm AS NUMERIC(19,4));
  RETURN CAST(CASE TRUNC(2.7) WHEN 1 THEN 'low' WHEN 2 THEN 'medium' WHEN 3 THEN 'high' END || '|' || CASE TRUNC(vd) WHEN 1 THEN 'low' WHEN 2 THEN 'medium' WHEN 3 THEN 'high' END || '|'
    || CASE TRUNC(vf) WHEN 1 THEN 'low' WHEN 2 THEN 'medium' WHEN 3 THEN 'high' END || '|' || CASE ROUND(vm) WHEN 1 THEN 'low' WHEN 2 THEN 'medium' WHEN 3 THEN 'high' END AS VARCHAR(40));
END;
$$ LANGUAGE plpgsql;
