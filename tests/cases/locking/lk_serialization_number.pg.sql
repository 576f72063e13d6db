CREATE OR REPLACE PROCEDURE lk_serialization_number ( vaccount INT, vamount INT) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    UPDATE lk_sn_accounts SET balance = balance - vamount WHERE account_id = vaccount;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    IF error_number_of(SQLSTATE, v_error_detail, SQLERRM) = 1205 THEN
      INSERT INTO lk_sn_log (account_id, error_no) VALUES (vaccount, error_number_of(SQLSTATE, v_error_detail, SQLERRM));
    ELSE
      RAISE;
    END IF;
  END;
END;
$$ LANGUAGE plpgsql;
