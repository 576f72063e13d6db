CREATE OR REPLACE PROCEDURE tc_duplicate_numbers ( vkind INT) AS $$
  DECLARE v_err INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  <<try_1>>
  BEGIN
    IF vkind = 1 THEN INSERT INTO tc_dup_t VALUES (1, 'b', 'b@x');
    END IF;
    BEGIN
    IF vkind = 2 THEN INSERT INTO tc_dup_t VALUES (2, 'a', 'c@x');
    END IF;
    BEGIN
    IF vkind = 3 THEN INSERT INTO tc_dup_t VALUES (3, 'c', 'a@x');
    END IF;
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
    v_err := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
    INSERT INTO tc_dup_log (num, err) VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM), v_err);
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
