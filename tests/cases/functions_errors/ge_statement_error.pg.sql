CREATE OR REPLACE PROCEDURE ge_statement_error ( vbatch INT) AS $$
  DECLARE v_err INT; v_n INT;
  v_sqlrowcount INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  v_statement_error INT;
BEGIN
  v_statement_error := 0;
  BEGIN
  INSERT INTO ge_se_customers (id, name) SELECT id, name FROM ge_se_staging WHERE batch = vbatch ORDER BY id DESC NULLS LAST;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  v_err := v_statement_error;
  IF v_err <> 0 THEN
    INSERT INTO ge_se_log (msg) VALUES ('error ' || CAST(pellador_fit_text(v_err, 10, 'varchar') AS VARCHAR(10)));
  END IF;
  v_statement_error := 0;
  BEGIN
  UPDATE ge_se_customers SET name = name || '!' WHERE id <= vbatch + 1;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM); v_sqlrowcount := 0;
  END;
  v_n := v_sqlrowcount; v_err := v_statement_error;
  INSERT INTO ge_se_log (msg) VALUES ('updated ' || CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) || ' error ' || CAST(pellador_fit_text(v_err, 10, 'varchar') AS VARCHAR(10)));
END;
$$ LANGUAGE plpgsql;
