CREATE OR REPLACE PROCEDURE ge_success ( INOUT ve INT DEFAULT NULL, INOUT vn INT DEFAULT NULL, INOUT vstep VARCHAR(20) DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT; v_error_detail TEXT; v_error_context TEXT; v_statement_error INT;
BEGIN
  vstep := CAST(vstep AS VARCHAR(20));
  vstep := 'start';
  v_statement_error := 0;
  BEGIN
  UPDATE ge_items SET qty = qty + 1 WHERE qty = 1;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  IF v_statement_error <> 0
  THEN
    vstep := 'failed';
    RETURN;
  END IF;
  vstep := 'updated';
  v_statement_error := 0;
  BEGIN
  UPDATE ge_items SET qty = qty + 1 WHERE id = 3;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  ve := v_statement_error;
  v_statement_error := 0;
  BEGIN
  UPDATE ge_items SET qty = qty + 1 WHERE qty = 2;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM); v_sqlrowcount := 0;
  END;
  ve := ve + v_statement_error; vn := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
