CREATE OR REPLACE PROCEDURE tc_nested_try ( vd INT) AS $$
  DECLARE v_x INT; v_i INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  <<try_2>>
  BEGIN
    INSERT INTO tc_nt_log (note) VALUES ('start ' || CAST(pellador_fit_text(vd, 10, 'varchar') AS VARCHAR(10)));
    BEGIN
    <<try_1>>
    BEGIN
      INSERT INTO tc_nt_log (note) VALUES ('inner');
      BEGIN
      v_x := 10 / vd;
      INSERT INTO tc_nt_log (note) VALUES ('inner done');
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
      INSERT INTO tc_nt_log (note) VALUES ('inner caught ' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)));
    END;
    END IF;
    BEGIN
    v_i := 1;
    WHILE v_i <= 3
    LOOP
      BEGIN
      IF v_i = 3 THEN RAISE EXCEPTION 'no pass %', v_i;
      END IF;
      INSERT INTO tc_nt_log (note) VALUES ('pass ' || CAST(pellador_fit_text(v_i, 10, 'varchar') AS VARCHAR(10)));
      v_i := v_i + 1;
      EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_2;
      END;
    END LOOP;
    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_2;
    END;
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
    INSERT INTO tc_nt_log (note) VALUES ('outer caught: ' || SQLERRM);
  END;
  END IF;
END;
$$ LANGUAGE plpgsql;
