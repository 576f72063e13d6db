CREATE OR REPLACE PROCEDURE tc_last_cleanup ( vd INT)
AS $$
  DECLARE v_id INT;
    c CURSOR FOR SELECT id FROM tc_lc_items;
    fetched_v_id v_id%TYPE;
    v_error_detail TEXT;
    v_error_context TEXT;
    caught_state TEXT;
    caught_message TEXT;
BEGIN
  c := NULL;
  <<try_1>>
  BEGIN
    INSERT INTO tc_lc_log (note) VALUES ('start');
    BEGIN
    OPEN c;
    FETCH NEXT FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
    CLOSE c;
    UPDATE tc_lc_items SET qty = qty / vd WHERE id = v_id;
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
    INSERT INTO tc_lc_log (note) VALUES ('caught ' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)));
  END;
  END IF;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
END;
$$ LANGUAGE plpgsql;
