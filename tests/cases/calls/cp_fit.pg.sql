CREATE OR REPLACE PROCEDURE cp_fit() AS $$
  DECLARE v_dt TIMESTAMP(3) = '2024-01-31 23:59:00'; v_dt2 TIMESTAMP(6) = '2024-02-29 23:59:59.997';
  v_big BIGINT = 42; v_dec DECIMAL(5,2) = 2.50; v_txt VARCHAR(10) = '42'; v_rc INT; v_tot DECIMAL(5,2) = 3.75;
  clock_now TIMESTAMPTZ;
BEGIN
  DECLARE call_arg1 INT; call_arg2 INT; BEGIN call_arg1 := NULL; CALL cp_seen(CAST(v_dt AS DATE), 1, REPLACE(TO_CHAR(v_dt, 'Mon DD YYYY HH12:MIAM'), ' 0', '  '), vtotal => call_arg1, return_status => call_arg2); END;
  DECLARE call_arg1 INT; call_arg2 INT; BEGIN call_arg1 := NULL; CALL cp_seen(CAST(v_dt2 AS DATE), CAST(v_big AS INT), CAST(v_big AS VARCHAR), vtotal => call_arg1, return_status => call_arg2); END;
  clock_now := clock_timestamp();
  DECLARE call_arg1 INT; call_arg2 INT; BEGIN call_arg1 := NULL; CALL cp_seen(CAST(clock_now AS DATE), CAST(TRUNC(v_dec) AS INT), CAST(v_dec AS VARCHAR), vtotal => call_arg1, return_status => call_arg2); END;
  DECLARE call_arg1 INT; call_arg2 INT; BEGIN call_arg1 := NULL; CALL cp_seen('2024-03-01', CAST(v_txt AS INT), CAST(12.5 AS VARCHAR), vtotal => call_arg1, return_status => call_arg2); END;
  DECLARE call_arg1 INT; BEGIN call_arg1 := CAST(TRUNC(v_tot) AS INT); CALL cp_seen(vn => CAST(TRUNC(-2.75) AS INT), vd => CAST(v_dt AS DATE), vtotal => call_arg1, return_status => v_rc); v_tot := call_arg1; END;
  INSERT INTO cp_log (n, s, t) VALUES (v_rc, CAST(v_tot AS VARCHAR(30)), NULL);
END;
$$ LANGUAGE plpgsql;
