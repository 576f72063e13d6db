CREATE OR REPLACE PROCEDURE tc_log_own() AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    RAISE EXCEPTION 'own';
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO tc_le_log (num, msg, sev, st, proc, has_line, note)
    VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM), SQLERRM, error_severity_of(SQLSTATE, v_error_detail), error_state_of(SQLSTATE, v_error_detail), error_procedure_of(v_error_context), 1, 'own caught');
  END;
  CALL tc_log_error('own after');
END;
-- T-SQL routine tc_log_own, lines 3:2 6=6 8:7
$$ LANGUAGE plpgsql;
