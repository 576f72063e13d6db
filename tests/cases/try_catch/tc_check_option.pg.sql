CREATE OR REPLACE PROCEDURE tc_check_option ( vkind INT, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_num INT = 0; v_severity INT = 0;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  <<try_1>>
  BEGIN
    IF vkind = 1 THEN INSERT INTO tc_chk_small (id, qty) VALUES (2, 50);
    END IF;
    BEGIN
    IF vkind = 2 THEN UPDATE tc_chk_small SET qty = 20 WHERE id = 1;
    END IF;
    BEGIN
    IF vkind = 3 THEN INSERT INTO tc_chk_small (id, qty) VALUES (2, 7);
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
    v_num := error_number_of(SQLSTATE, v_error_detail, SQLERRM); v_severity := error_severity_of(SQLSTATE, v_error_detail);
  END;
  END IF;
  OPEN cur FOR SELECT v_num AS num, v_severity AS severity;
END;
$$ LANGUAGE plpgsql;
