CREATE OR REPLACE PROCEDURE rso_opt_outer ( vhead INT, vshow INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
DECLARE result_set_number INT; result_set REFCURSOR;
BEGIN
  IF vhead = 1 THEN OPEN cur FOR SELECT 'head' AS name;
  END IF;
  DECLARE call_arg1 refcursor; BEGIN result_set_number := 1 + pellador_open_cursor_count(cur); call_arg1 := (ARRAY[cur, cur2])[result_set_number]; CALL rso_opt_inner(vshow, cur => call_arg1); CASE result_set_number WHEN 1 THEN cur := COALESCE(call_arg1, cur); ELSE cur2 := COALESCE(call_arg1, cur2); END CASE; END;
  result_set_number := 1 + pellador_open_cursor_count(cur, cur2); result_set := (ARRAY[cur, cur2, cur3])[result_set_number];
  OPEN result_set FOR SELECT COUNT(*) AS parts FROM rso_parts;
  CASE result_set_number WHEN 1 THEN cur := result_set; WHEN 2 THEN cur2 := result_set; ELSE cur3 := result_set; END CASE;
  cur2 := pellador_cursor_if_open(cur2);
  cur3 := pellador_cursor_if_open(cur3);
END;
$$ LANGUAGE plpgsql;
