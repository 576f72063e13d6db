CREATE OR REPLACE PROCEDURE tr_try_commit_then_select ( vitem INT, vcancel INT, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_ratio INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  caught_state TEXT;
  caught_message TEXT;
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  <<try_1>>
  BEGIN
    INSERT INTO tr_cs_orders (item) VALUES (vitem);
    IF vcancel = 1
    THEN
      /* ROLLBACK */ RAISE SQLSTATE 'TR003';
    END IF;
    /* COMMIT */
    BEGIN
    v_ratio := 10 / vitem;
    OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT 'done ' || CAST(pellador_fit_text(v_ratio, 10, 'varchar') AS VARCHAR(10)) AS r) SELECT * FROM result_rows;
    MOVE FORWARD ALL IN cur;
    MOVE ABSOLUTE 0 IN cur;
    EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT; EXIT try_1;
    END;
  EXCEPTION WHEN SQLSTATE 'TR003' THEN
      OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT 'rolled' AS r) SELECT * FROM result_rows;
      MOVE FORWARD ALL IN cur;
      MOVE ABSOLUTE 0 IN cur;
      return_status := 1; RETURN;
            WHEN OTHERS THEN GET STACKED DIAGNOSTICS caught_state = RETURNED_SQLSTATE, caught_message = MESSAGE_TEXT, v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
  END;
  IF caught_state IS NOT NULL THEN
  BEGIN
    IF v_error_detail = '' THEN RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message;
    ELSE RAISE EXCEPTION USING ERRCODE = caught_state, MESSAGE = caught_message, DETAIL = v_error_detail;
    END IF;
  EXCEPTION WHEN OTHERS THEN caught_state := NULL;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */
    INSERT INTO tr_cs_errors (item, num) VALUES (vitem, error_number_of(SQLSTATE, v_error_detail, SQLERRM));
  END;
  END IF;
  cur := pellador_cursor_if_open(cur);
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
