CREATE OR REPLACE PROCEDURE lk_repeatable_withdraw ( vaccount INT, vamount INT) AS $$
  /* SET TRANSACTION ISOLATION LEVEL REPEATABLE READ */
  DECLARE v_balance INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  select_row RECORD;
BEGIN
  BEGIN
    FOR select_row IN SELECT trunc_for_int(balance) AS c1 FROM lk_rw_accounts WHERE account_id = vaccount FOR SHARE OF lk_rw_accounts LOOP v_balance := select_row.c1; END LOOP;
    IF vamount > 0 AND v_balance >= vamount THEN
      UPDATE lk_rw_accounts SET balance = v_balance - vamount WHERE account_id = vaccount;
    END IF;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO lk_rw_log (account_id, amount, error_no) VALUES (vaccount, vamount, error_number_of(SQLSTATE, v_error_detail, SQLERRM));
  END;
END;
$$ LANGUAGE plpgsql;
