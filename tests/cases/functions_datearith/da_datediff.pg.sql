CREATE OR REPLACE  FUNCTION da_datediff (va TIMESTAMP(3), vb TIMESTAMP(3)) RETURNS VARCHAR(100) AS $$
BEGIN
  va := datetime_round(CAST(va AS TIMESTAMP));
  vb := datetime_round(CAST(vb AS TIMESTAMP));
  RETURN CAST(DATEDIFF_YEAR( va, vb) AS VARCHAR(10)) || '|'
    || CAST(DATEDIFF_MONTH( va, vb) AS VARCHAR(10)) || '|'
    || CAST(DATEDIFF_DAY( va, vb) AS VARCHAR(10)) || '|'
    || CAST(DATEDIFF_DAY( va, vb) AS VARCHAR(10)) || '|'
    || CAST(DATEDIFF_HOUR( va, vb) AS VARCHAR(10)) || '|'
    || CAST(DATEDIFF_MINUTE( va, vb) AS VARCHAR(10)) || '|'
    || CAST(DATEDIFF_SECOND( va, vb) AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
 
