CREATE OR REPLACE PROCEDURE tc_log_kept ( vid INT, vamount NUMERIC(19,4)) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  vamount := CAST(vamount AS NUMERIC(19,4));
  BEGIN
    /* BEGIN TRANSACTION; */
    UPDATE tc_lk_accounts SET balance = balance - vamount WHERE id = vid;
    /* COMMIT TRANSACTION; */
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK; */
    PERFORM write_committed(format('INSERT INTO tc_lk_log (proc_name, error_number, error_message, error_line, amount, note)
    VALUES (%L, %L, %L, %L, %L, ''withdraw'')', error_procedure_of(v_error_context), error_number_of(SQLSTATE, v_error_detail, SQLERRM), SQLERRM, error_line_of(v_error_context), vamount));
    RAISE;
  END;
END;
-- T-SQL routine tc_log_kept, lines 3=2 5:4 9=9 11:10 13:11 14:13
$$ LANGUAGE plpgsql;
