CREATE OR REPLACE PROCEDURE nm_try ( vid INT) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT; caught_state TEXT; caught_message TEXT;
BEGIN
/* SET XACT_ABORT ON; */
<<try_1>>
BEGIN
  /* SET TRANSACTION ISOLATION LEVEL READ COMMITTED */
  UPDATE nm_t SET v = nm_double(v) WHERE id = vid;
  BEGIN
  DELETE FROM nm_t WHERE v IS NULL;
  BEGIN
  CALL nm_log('updated');
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_1;
  END;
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
  PERFORM error_push(SQLSTATE, SQLERRM, v_error_detail, v_error_context, 'nm_try');
  CALL nm_log('failed');
  PERFORM error_pop();
END;
END IF;

END;
$$ LANGUAGE plpgsql;
