CREATE OR REPLACE PROCEDURE rs3_caller(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
DECLARE result_set_number INT; result_set REFCURSOR;
BEGIN
  DECLARE call_arg1 refcursor; BEGIN call_arg1 := cur; CALL rso_opt_inner(1, cur => call_arg1); cur := COALESCE(call_arg1, cur); END;
  DECLARE call_arg1 refcursor; BEGIN result_set_number := 1 + pellador_open_cursor_count(cur); call_arg1 := (ARRAY[cur, cur2])[result_set_number]; CALL rso_opt_inner(vshow => 1, cur => call_arg1); CASE result_set_number WHEN 1 THEN cur := COALESCE(call_arg1, cur); ELSE cur2 := COALESCE(call_arg1, cur2); END CASE; END;
  cur := pellador_cursor_if_open(cur);
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
