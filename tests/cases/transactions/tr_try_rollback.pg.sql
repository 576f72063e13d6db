CREATE OR REPLACE PROCEDURE tr_try_rollback ( vitem INT, vcancel INT, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  BEGIN
    INSERT INTO tr_tr_orders (item) VALUES (vitem);
    IF vcancel = 1
    THEN
      /* ROLLBACK */ RAISE SQLSTATE 'TR003';
    END IF;
    /* COMMIT */
  EXCEPTION WHEN SQLSTATE 'TR003' THEN
      OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT 'rolled ' || CAST(pellador_fit_text(vitem, 10, 'varchar') AS VARCHAR(10)) AS r) SELECT * FROM result_rows;
      MOVE FORWARD ALL IN cur;
      MOVE ABSOLUTE 0 IN cur;
      return_status := 1; RETURN;
            WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK */
    INSERT INTO tr_tr_errors (item, num) VALUES (vitem, error_number_of(SQLSTATE, v_error_detail, SQLERRM));
  END;
  cur := pellador_cursor_if_open(cur);
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
