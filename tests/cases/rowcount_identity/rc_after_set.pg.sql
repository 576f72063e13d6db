CREATE OR REPLACE PROCEDURE rc_after_set ( INOUT vafter_set INT DEFAULT NULL, INOUT vwith_error INT DEFAULT NULL, INOUT vbranch INT DEFAULT NULL, INOUT verr INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT; v_error_detail TEXT; v_error_context TEXT; v_statement_error INT;
BEGIN
  v_statement_error := 0;
  BEGIN
  UPDATE rc_set_t SET n = n + 1;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  verr := v_statement_error;
  vafter_set := 1;
  v_statement_error := 0;
  BEGIN
  UPDATE rc_set_t SET n = n + 1;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM); v_sqlrowcount := 0;
  END;
  verr := v_statement_error; vwith_error := v_sqlrowcount;
  UPDATE rc_set_t SET n = n + 1;
  vbranch := 0;
  IF 1 = 1 THEN vbranch := 1;
  END IF;
END;
$$ LANGUAGE plpgsql;
