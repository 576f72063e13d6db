CREATE OR REPLACE  FUNCTION da_current_time () RETURNS INT AS $$
  DECLARE v_local TIMESTAMP(3) = clock_timestamp();
  v_utc TIMESTAMP(3) = (clock_timestamp() at time zone 'utc');
  clock_now TIMESTAMPTZ;
BEGIN
  clock_now := clock_timestamp();
  IF v_local > (clock_now + INTERVAL '1 minute') THEN
    RETURN -1;
  END IF;
  RETURN DATEDIFF_HOUR( v_utc, v_local);
END;
$$ LANGUAGE plpgsql;
 
