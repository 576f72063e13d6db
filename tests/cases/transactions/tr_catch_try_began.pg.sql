CREATE OR REPLACE PROCEDURE tr_catch_try_began ( vc_id INT, vamount INT, INOUT cur refcursor DEFAULT NULL) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT; tran_count INT := 0; select_row RECORD;
BEGIN
  BEGIN
    IF (vc_id IS NULL) THEN FOR select_row IN SELECT trunc_for_int(c_id) AS c1 FROM tr_pay_customer ORDER BY c_id NULLS FIRST LIMIT 1 LOOP vc_id := select_row.c1; END LOOP;
    END IF;
    /* BEGIN TRANSACTION */ tran_count := tran_count + 1;
    UPDATE tr_pay_customer SET balance = balance - vamount WHERE c_id = vc_id;
    INSERT INTO tr_pay_history (c_id, amount) VALUES (vc_id, vamount);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    OPEN cur FOR SELECT error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS n, error_severity_of(SQLSTATE, v_error_detail) AS s;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION; */ tran_count := 0;
  END;
  IF tran_count > 0 THEN /* COMMIT TRANSACTION; */ tran_count := GREATEST(tran_count - 1, 0);
  END IF;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
