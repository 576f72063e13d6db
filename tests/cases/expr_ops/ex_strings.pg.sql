CREATE OR REPLACE  FUNCTION ex_strings (vc CHAR(3), vd CHAR(2)) RETURNS VARCHAR(100) AS $$
  DECLARE v_v VARCHAR(100);
BEGIN
  vc := CAST(vc AS CHAR(3));
  vd := CAST(vd AS CHAR(2));
  v_v := RPAD(vc, 3) || RPAD(vd, 2);
  v_v := CAST(v_v || ': ' || RPAD(CAST(42 AS CHAR(2)), 2) AS VARCHAR(100));
  RETURN v_v;
END;
$$ LANGUAGE plpgsql;
 
