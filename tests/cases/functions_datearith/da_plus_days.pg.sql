CREATE OR REPLACE  FUNCTION da_plus_days (vd TIMESTAMP(3), vn INT) RETURNS VARCHAR(100) AS $$
DECLARE clock_now TIMESTAMPTZ;
BEGIN
  vd := datetime_round(CAST(vd AS TIMESTAMP));
  clock_now := clock_timestamp();
  RETURN TO_CHAR (vd + INTERVAL '1 day', 'YYYY-MM-DD HH24:MI:SS') || '|'
    || TO_CHAR (vd - INTERVAL '1.5 day', 'YYYY-MM-DD HH24:MI:SS') || '|'
    || TO_CHAR (vd + (vn * INTERVAL '1 day'), 'YYYY-MM-DD HH24:MI:SS') || '|'
    || CASE WHEN clock_now - INTERVAL '1 day' < clock_now AND DATEDIFF_HOUR( CAST(clock_now - INTERVAL '1 day' AS TIMESTAMP), CAST(clock_now AS TIMESTAMP)) = 24 THEN '1' ELSE '0' END;
END;
$$ LANGUAGE plpgsql;
