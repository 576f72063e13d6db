CREATE OR REPLACE PROCEDURE tr_catch_count ( vd INT) AS $$
  DECLARE v_x INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
  tran_count INT := 0;
BEGIN
  INSERT INTO tr_cc_log (note) VALUES ('count ' || CAST(tran_count AS VARCHAR(5)) || ' ' || CAST(LEAST(tran_count, 1) AS VARCHAR(5)));
  /* BEGIN TRAN */ tran_count := tran_count + 1;
  INSERT INTO tr_cc_log (note) VALUES ('in ' || CAST(tran_count AS VARCHAR(5)) || ' ' || CAST(LEAST(tran_count, 1) AS VARCHAR(5)));
  /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);
  INSERT INTO tr_cc_log (note) VALUES ('out ' || CAST(tran_count AS VARCHAR(5)) || ' ' || CAST(LEAST(tran_count, 1) AS VARCHAR(5)));
  <<try_1>>
  BEGIN
    INSERT INTO tr_cc_log (note) VALUES ('a');
    BEGIN
    v_x := 10 / vd;
    INSERT INTO tr_cc_log (note) VALUES ('a done');
    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_1;
    END;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
  END;
  IF caught_state IS NOT NULL THEN
  BEGIN
    IF v_error_detail = '' THEN RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message;
    ELSE RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message, DETAIL = v_error_detail;
    END IF;
  EXCEPTION WHEN OTHERS THEN caught_state := NULL;
    IF tran_count > 0 THEN /* no transaction of the procedure is open here: ROLLBACK */ tran_count := 0;
    END IF;
    INSERT INTO tr_cc_log (note) VALUES ('failed 1');
  END;
  END IF;
  <<try_2>>
  BEGIN
    INSERT INTO tr_cc_log (note) VALUES ('b');
    BEGIN
    v_x := 10 / vd;
    INSERT INTO tr_cc_log (note) VALUES ('b done');
    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_2;
    END;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
  END;
  IF caught_state IS NOT NULL THEN
  BEGIN
    IF v_error_detail = '' THEN RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message;
    ELSE RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message, DETAIL = v_error_detail;
    END IF;
  EXCEPTION WHEN OTHERS THEN caught_state := NULL;
    WHILE tran_count > 0 LOOP /* no transaction of the procedure is open here: ROLLBACK TRAN */ tran_count := 0;
    END LOOP;
    INSERT INTO tr_cc_log (note) VALUES ('failed 2');
  END;
  END IF;
  <<try_3>>
  BEGIN
    INSERT INTO tr_cc_log (note) VALUES ('c');
    BEGIN
    v_x := 10 / vd;
    INSERT INTO tr_cc_log (note) VALUES ('c done');
    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_3;
    END;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
  END;
  IF caught_state IS NOT NULL THEN
  BEGIN
    IF v_error_detail = '' THEN RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message;
    ELSE RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message, DETAIL = v_error_detail;
    END IF;
  EXCEPTION WHEN OTHERS THEN caught_state := NULL;
    IF LEAST(tran_count, 1) <> 0
    THEN
      /* no transaction of the procedure is open here: ROLLBACK TRANSACTION */ tran_count := 0;
      INSERT INTO tr_cc_log (note) VALUES ('rolled back');
    END IF;
    INSERT INTO tr_cc_log (note) VALUES ('failed 3');
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
