CREATE OR REPLACE PROCEDURE fn_isnull_dates() AS $$
  DECLARE v_d DATE; v_t TIME(6); v_dt TIMESTAMP(3) = '2024-01-31 23:59:59'; v_day DATE = '2024-01-31'; v_dt2 TIMESTAMP(3); v_t2 TIME(6) = '10:30:00';
  clock_now TIMESTAMPTZ;
BEGIN
  DELETE FROM fn_isd_out;
  INSERT INTO fn_isd_out VALUES ('date', COALESCE(v_d, CAST(v_dt AS DATE)));
  IF COALESCE(v_d, CAST(v_dt AS DATE)) = v_day THEN
    INSERT INTO fn_isd_out VALUES ('same_day', '1');
  ELSE
    INSERT INTO fn_isd_out VALUES ('same_day', '0');
  END IF;
  INSERT INTO fn_isd_out VALUES ('time', COALESCE(v_t, CAST(v_dt AS TIME)));
  INSERT INTO fn_isd_out VALUES ('datetime_date', COALESCE(v_dt2, v_day));
  INSERT INTO fn_isd_out VALUES ('datetime_time', COALESCE(v_dt2, TIMESTAMP '1900-01-01' + v_t2));
  clock_now := clock_timestamp();
  IF COALESCE(v_d, CAST(clock_now AS DATE)) = CAST(clock_now AS DATE) THEN
    INSERT INTO fn_isd_out VALUES ('today', '1');
  ELSE
    INSERT INTO fn_isd_out VALUES ('today', '0');
  END IF;
END;
$$ LANGUAGE plpgsql;
