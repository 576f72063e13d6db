CREATE OR REPLACE PROCEDURE rso_home ( vWithNotices BOOLEAN, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
DECLARE result_set_number INT; result_set REFCURSOR;
BEGIN
  IF vWithNotices = TRUE THEN
    OPEN cur FOR SELECT msg FROM rso_notices ORDER BY id NULLS FIRST;
  END IF;
  result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number];
  OPEN result_set FOR SELECT COUNT(*) AS n FROM rso_notices;
  CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; END CASE;
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
