CREATE OR REPLACE PROCEDURE tc_log_kept_caller ( vid INT, vamount NUMERIC(19,4)) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT; tran_count INT := 0;
BEGIN
  vamount := CAST(vamount AS NUMERIC(19,4));
  BEGIN
    CALL tc_log_kept(vid, vamount);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    IF tran_count > 0 THEN /* no transaction of the procedure is open here: ROLLBACK TRANSACTION; */ tran_count := 0;
    END IF;
    PERFORM write_committed(format('INSERT INTO tc_lk_log (proc_name, error_number, error_message, error_line, amount, note) VALUES (%L, %L, %L, %L, %L, ''pay'')', error_procedure_of(v_error_context), error_number_of(SQLSTATE, v_error_detail, SQLERRM), SQLERRM, error_line_of(v_error_context), vamount));
    RAISE;
  END;
END;
-- T-SQL routine tc_log_kept_caller, lines 3=2 5:4 7=7 9=8 11:9 12:11
$$ LANGUAGE plpgsql;
