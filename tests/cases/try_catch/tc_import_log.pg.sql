CREATE OR REPLACE PROCEDURE tc_import_log ( vbatch VARCHAR(20)) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT; caught_state TEXT; caught_message TEXT;
BEGIN
  vbatch := CAST(vbatch AS VARCHAR(20));
  <<try_1>>
  BEGIN
    INSERT INTO tc_il_log (note) VALUES (vbatch);
    BEGIN
    INSERT INTO tc_il_orders (id, qty) SELECT id, qty FROM tc_il_staging;
    BEGIN
    INSERT INTO tc_il_log (note) VALUES ('done');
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
    INSERT INTO tc_il_errors (num, msg) VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM), SQLERRM);
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
