CREATE OR REPLACE PROCEDURE tr_error_check ( vid INT, vqty INT, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_err INT; v_n INT;
  v_sqlrowcount INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  v_statement_error INT;
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  BEGIN
  v_statement_error := 0;
  BEGIN
  UPDATE tr_ec_stock SET qty = qty - vqty WHERE id = vid;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM); v_sqlrowcount := 0;
  END;
  v_err := v_statement_error; v_n := v_sqlrowcount;
  IF v_err <> 0 THEN /* ROLLBACK TRAN; */ return_status := 1; RAISE SQLSTATE 'TR002'; END IF;
  IF v_n = 0 THEN /* ROLLBACK TRAN; */ return_status := 3; RAISE SQLSTATE 'TR002'; END IF;
  v_statement_error := 0;
  BEGIN
  INSERT INTO tr_ec_moves (id, qty) VALUES (vid, vqty);
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  IF v_statement_error <> 0
  THEN
    /* ROLLBACK TRAN */
    return_status := 2; RAISE SQLSTATE 'TR002';
  END IF;
  /* COMMIT TRAN */
  EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;
  END;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
