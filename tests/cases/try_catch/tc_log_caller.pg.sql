CREATE OR REPLACE PROCEDURE tc_log_caller ( vd INT) AS $$
  DECLARE v_x INT;
  v_error_detail TEXT;
  v_error_context TEXT;
BEGIN
  BEGIN
    v_x := 10 / vd;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    PERFORM error_push(SQLSTATE, SQLERRM, v_error_detail, v_error_context, 'tc_log_caller');
    CALL tc_log_error('caught');
    PERFORM error_pop();
    PERFORM error_push(SQLSTATE, SQLERRM, v_error_detail, v_error_context, 'tc_log_caller');
    CALL tc_log_own();
    PERFORM error_pop();
  END;
END;
-- T-SQL routine tc_log_caller, lines 2=3 6:4 8=7 11=8 14=9 16:10
$$ LANGUAGE plpgsql;
