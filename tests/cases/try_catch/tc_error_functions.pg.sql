CREATE OR REPLACE PROCEDURE tc_error_functions ( vkind INT) AS $$
  DECLARE v_x INT; v_num INT; v_inner INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  v_error_detail2 TEXT;
  v_error_context2 TEXT;
BEGIN
  BEGIN
    IF vkind = 0 THEN v_x := 1 / vkind;
    END IF;
    IF vkind = 1 THEN RAISE EXCEPTION 'x';
    END IF;
    IF vkind = 2 THEN RAISE EXCEPTION USING MESSAGE = 'own', DETAIL = 'T-SQL error 50010, state 3', ERRCODE = 'P0001';
    END IF;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    v_num := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
    BEGIN
      v_x := 1 / 0;
    EXCEPTION WHEN OTHERS THEN
      GET STACKED DIAGNOSTICS v_error_detail2 = PG_EXCEPTION_DETAIL, v_error_context2 = PG_EXCEPTION_CONTEXT;
      v_inner := error_number_of(SQLSTATE, v_error_detail2, SQLERRM);
    END;
    INSERT INTO tc_err_log (num, sev, st, proc, has_line, inner_num, again)
    SELECT v_num, error_severity_of(SQLSTATE, v_error_detail), error_state_of(SQLSTATE, v_error_detail), error_procedure_of(v_error_context), CASE WHEN error_line_of(v_error_context) > 0 THEN 1 ELSE 0 END, v_inner, error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
END;
-- T-SQL routine tc_error_functions, lines 2=3 8:4 10:5 12:6 14:7 15=9 17:10 20=14 22:15
$$ LANGUAGE plpgsql;
