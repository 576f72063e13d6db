CREATE OR REPLACE PROCEDURE tc_system_errors ( vkind INT) AS $$
  DECLARE v_d DECIMAL(10, 2); v_i INT; v_s VARCHAR(20);
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  v_s := 'abc';
  <<try_1>>
  BEGIN
    IF vkind = 1 THEN INSERT INTO tc_se_items (id, code, name) VALUES (1, 'X2', 'again');
    END IF;
    BEGIN
    IF vkind = 2 THEN INSERT INTO tc_se_items (id, code, name) VALUES (9, 'A1', 'same code');
    END IF;
    BEGIN
    IF vkind = 3 THEN v_d := CAST(v_s AS DECIMAL(10, 2));
    END IF;
    IF vkind = 4 THEN v_i := CAST(blank_as(v_s, '0') AS INT);
    END IF;
    IF vkind = 5 THEN TRUNCATE TABLE tc_se_parents RESTART IDENTITY;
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
    INSERT INTO tc_se_log (kind, num, sev) VALUES (vkind, error_number_of(SQLSTATE, v_error_detail, SQLERRM), error_severity_of(SQLSTATE, v_error_detail));
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
