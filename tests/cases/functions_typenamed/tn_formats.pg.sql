CREATE OR REPLACE  FUNCTION tn_formats (vd TIMESTAMP(3), vs VARCHAR(20)) RETURNS VARCHAR(100) AS $$
  DECLARE v_n NUMERIC(10, 2); v_t TIMESTAMP(3);
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  vs := CAST(vs AS VARCHAR(20));
  v_n := TO_NUMBER('12.50', '99.99');
  v_t := datetime_round(CAST(TO_TIMESTAMP('2024-01-31 10:20', 'YYYY-MM-DD HH24:MI') AS TIMESTAMP));
  RETURN CAST(TO_CHAR(vd, 'YYYY-MM-DD') || '|' || to_char(TO_DATE(vs, 'DD.MM.YYYY'), 'YYYY-MM-DD') || '|'
    || TO_CHAR(v_n, 'FM99.00') || '|' || TO_CHAR(v_t, 'HH24:MI') AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
 
