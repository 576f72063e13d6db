CREATE OR REPLACE  FUNCTION vt_datetime (vd TIMESTAMP(3), vs TIMESTAMP(0)) RETURNS VARCHAR(100) AS $$
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  vs := date_trunc('minute', CAST(vs AS TIMESTAMP) + INTERVAL '30.001 second');
  RETURN CAST(CONCAT('at ', REPLACE(TO_CHAR(vd, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), ', ', REPLACE(TO_CHAR(vs, 'Mon DD YYYY HH12:MIAM'), ' 0', '  ')) || '|' || SUBSTRING(REPLACE(TO_CHAR(vd, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), 1, 6) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
