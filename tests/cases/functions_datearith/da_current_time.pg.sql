CREATE OR REPLACE  FUNCTION da_current_time () RETURNS INT AS $$
  DECLARE v_local TIMESTAMP(3) = NOW();
  v_utc TIMESTAMP(3) = (CURRENT_TIMESTAMP AT TIME ZONE 'UTC');
BEGIN
  IF v_local > (NOW() + INTERVAL '1 minute') THEN
    RETURN -1;
  END IF;
  RETURN DATEDIFF_HOUR( v_utc, v_local);
END;
$$ LANGUAGE plpgsql;
 
