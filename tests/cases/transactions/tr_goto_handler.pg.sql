CREATE OR REPLACE PROCEDURE tr_goto_handler ( vfrom INT, vto INT, vamount INT, INOUT return_status INT DEFAULT 0)
AS $$
  DECLARE v_err INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  v_statement_error INT;
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  BEGIN
  v_statement_error := 0;
  BEGIN
  UPDATE tr_gh_accounts SET bal = bal - vamount WHERE id = vfrom;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  v_err := v_statement_error;
  <<ErrorHandler>>
  BEGIN
  IF v_err <> 0 THEN EXIT ErrorHandler;
  END IF;
  v_statement_error := 0;
  BEGIN
  UPDATE tr_gh_accounts SET bal = bal + vamount WHERE id = vto;
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  v_err := v_statement_error;
  IF v_err <> 0 THEN EXIT ErrorHandler;
  END IF;
  /* COMMIT TRAN */
  return_status := 0; RETURN;
END;
  /* ROLLBACK TRAN */ return_status := COALESCE(v_err, 0); RAISE SQLSTATE 'TR002';
  return_status := COALESCE(v_err, 0); RETURN;
  EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;
  END;
END;
$$ LANGUAGE plpgsql;
