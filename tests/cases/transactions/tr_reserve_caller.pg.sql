CREATE OR REPLACE PROCEDURE tr_reserve_caller ( vqty INT) AS $$
  DECLARE v_rc INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  <<try_1>>
  BEGIN
    CALL tr_reserve(vqty, return_status => v_rc);
    BEGIN
    INSERT INTO tr_rs_log (note) VALUES ('code ' || CAST(pellador_fit_text(v_rc, 10, 'varchar') AS VARCHAR(10)));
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
    INSERT INTO tr_rs_log (note) VALUES ('error ' || SQLERRM);
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
