CREATE OR REPLACE  FUNCTION tn_formats (vd TIMESTAMP(3), vs VARCHAR(20)) RETURNS VARCHAR(100) AS $$
  DECLARE v_n NUMERIC(10, 2); v_t TIMESTAMP(3);
BEGIN
  v_n := TO_NUMBER('12.50', '99.99');
  v_t := TO_TIMESTAMP('2024-01-31 10:20', 'YYYY-MM-DD HH24:MI');
  RETURN TO_CHAR(vd, 'YYYY-MM-DD') || '|' || to_char(TO_DATE(vs, 'DD.MM.YYYY'), 'YYYY-MM-DD') || '|'
    || TO_CHAR(v_n, 'FM99.00') || '|' || TO_CHAR(v_t, 'HH24:MI');
END;
$$ LANGUAGE plpgsql;
 
