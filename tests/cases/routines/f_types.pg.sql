CREATE OR REPLACE  FUNCTION f_types(va TIMESTAMP(3), vb TEXT, vc BOOLEAN, vd NUMERIC(19,4), ve CHAR(36))
RETURNS DECIMAL(18,2)
AS $$
  DECLARE v_r DECIMAL(18,2);
BEGIN
  va := datetime_round(CAST(va AS TIMESTAMP));
  vd := CAST(vd AS NUMERIC(19,4));
  ve := upper(CAST(CAST(ve AS UUID) AS TEXT));
  v_r := vd;
END;
$$ LANGUAGE plpgsql;
 
