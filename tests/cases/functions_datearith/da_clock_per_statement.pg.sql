CREATE OR REPLACE PROCEDURE da_clock_per_statement ( INOUT vwaited INT DEFAULT NULL, INOUT vlooped INT DEFAULT NULL, INOUT vutc INT DEFAULT NULL, INOUT voffset INT DEFAULT NULL,
  INOUT vone_value INT DEFAULT NULL) AS $$
  DECLARE v_start TIMESTAMP(6) = CAST(clock_timestamp() AS TIMESTAMP); v_deadline TIMESTAMP(3); v_loops INT = 0;
  v_utc_start TIMESTAMP(3) = (clock_timestamp() at time zone 'utc'); v_offset_start TIMESTAMP(6) WITH TIME ZONE = clock_timestamp();
  clock_now TIMESTAMPTZ;
BEGIN
  clock_now := clock_timestamp();
  v_deadline := datetime_round(CAST((clock_now + INTERVAL '200 millisecond') AS TIMESTAMP));
  WHILE clock_timestamp() < v_deadline
  LOOP
    PERFORM pg_sleep_for('00:00:00.050'::interval);
    v_loops := v_loops + 1;
  END LOOP;
  clock_now := clock_timestamp();
  vwaited := CASE WHEN DATEDIFF_MILLISECOND( v_start, CAST(clock_now AS TIMESTAMP)) >= 200 THEN 1 ELSE 0 END;
  vlooped := CASE WHEN v_loops >= 3 THEN 1 ELSE 0 END;
  clock_now := clock_timestamp();
  vutc := CASE WHEN DATEDIFF_MILLISECOND( v_utc_start, (clock_now at time zone 'utc')) >= 190 THEN 1 ELSE 0 END;
  clock_now := clock_timestamp();
  IF clock_now > (v_offset_start + INTERVAL '190 millisecond') THEN voffset := 1; ELSE voffset := 0;
  END IF;
  clock_now := clock_timestamp();
  UPDATE da_clock_rows SET at = CAST(clock_now AS TIMESTAMP) WHERE n > 1;
  SELECT COUNT(DISTINCT at) INTO vone_value FROM da_clock_rows;
END;
$$ LANGUAGE plpgsql;
