CREATE OR REPLACE PROCEDURE tc_error_place_caller ( vqty INT) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    CALL tc_error_place(vqty);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO tc_ep_log (proc_name, line, note)
    VALUES (error_procedure_of(v_error_context), error_line_of(v_error_context), 'caught ' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)));
  END;
END;
-- T-SQL routine tc_error_place_caller, lines 3:2 6=6 8:7
$$ LANGUAGE plpgsql;
