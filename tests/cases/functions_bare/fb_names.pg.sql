CREATE OR REPLACE  FUNCTION fb_names() RETURNS VARCHAR(20) AS $$
  DECLARE v_d TIMESTAMP(3); v_u VARCHAR(100); v_x INT;
  clock_now TIMESTAMPTZ;
BEGIN
  clock_now := clock_timestamp();
  v_d := clock_now;
  v_u := CAST(CURRENT_USER AS VARCHAR(100));
  v_x := NULL;
  IF v_u = CURRENT_USER AND v_d IS NOT NULL AND v_x IS NULL THEN
    RETURN 'ok';
  END IF;
  RETURN 'no';
END;
$$ LANGUAGE plpgsql;
