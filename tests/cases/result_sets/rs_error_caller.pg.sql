CREATE OR REPLACE PROCEDURE rs_error_caller ( vd INT, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_x INT;
  v_error_detail TEXT;
  v_error_context TEXT;
BEGIN
  BEGIN
    IF vd = 0 THEN v_x := 1 / vd;
    ELSE RAISE EXCEPTION 'value % is not valid', vd;
    END IF;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    PERFORM error_push(SQLSTATE, SQLERRM, v_error_detail, v_error_context, 'rs_error_caller');
    CALL rs_error_info(cur => cur);
    PERFORM error_pop();
  END;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
