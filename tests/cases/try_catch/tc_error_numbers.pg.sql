CREATE OR REPLACE PROCEDURE tc_error_numbers ( vkind INT) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT; caught_state TEXT; caught_message TEXT;
BEGIN
  <<try_1>>
  BEGIN
    IF vkind = 1 THEN INSERT INTO tc_num_parent VALUES (1, 'b');
    END IF;
    BEGIN
    IF vkind = 2 THEN INSERT INTO tc_num_parent VALUES (2, NULL);
    END IF;
    BEGIN
    IF vkind = 3 THEN INSERT INTO tc_num_child VALUES (9);
    END IF;
    BEGIN
    IF vkind = 4 THEN INSERT INTO tc_num_parent VALUES (3, 'long');
    END IF;
    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_1;
    END;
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
    INSERT INTO tc_num_log (num) VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM));
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
