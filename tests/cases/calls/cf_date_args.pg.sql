CREATE OR REPLACE  FUNCTION cf_date_args (vwhen TIMESTAMP(3))
RETURNS INT
AS $$
  DECLARE v_same TIMESTAMP(6) = vwhen;
  clock_now TIMESTAMPTZ;
BEGIN
  vwhen := datetime_round(CAST(vwhen AS TIMESTAMP));
  clock_now := clock_timestamp();
  IF cf_minutes_to(CAST(clock_now AS DATE), datetime_round(CAST(CAST(clock_now AS DATE) AS TIMESTAMP))) <> 0 THEN
    RETURN -1;
  END IF;
  clock_now := clock_timestamp();
  IF cf_minutes_to(CAST(clock_now AS DATE), CAST(clock_now AS TIMESTAMP)) NOT BETWEEN 0 AND 1439 THEN
    RETURN -2;
  END IF;
  RETURN cf_minutes_to(CAST(vwhen AS DATE), '2024-03-01') * 10000 + cf_minutes_to(CAST(v_same AS DATE), '2024-03-01');
END;
$$ LANGUAGE plpgsql;
