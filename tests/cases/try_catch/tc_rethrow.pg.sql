CREATE OR REPLACE PROCEDURE tc_rethrow ( vd INT) AS $$
  DECLARE v_x INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  <<try_1>>
  BEGIN
    INSERT INTO tc_rows (id, note) VALUES (1, 'try');
    BEGIN
    v_x := 10 / vd;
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
    INSERT INTO tc_rows (id, note) VALUES (2, 'catch');
    IF vd = 0 THEN
      RAISE;
    END IF;
    INSERT INTO tc_rows (id, note) VALUES (3, 'not reached');
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
