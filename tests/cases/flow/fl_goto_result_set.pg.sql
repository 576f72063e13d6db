CREATE OR REPLACE PROCEDURE fl_goto_result_set ( vid INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
DECLARE result_set_number INT; result_set REFCURSOR;
BEGIN
  return_status := 0;
  <<done>>
  BEGIN
  IF vid = 1 THEN EXIT done;
  END IF;
  OPEN cur FOR SELECT 'before';
END;
  <<finish>>
  BEGIN
  IF vid = 1 THEN EXIT finish;
  END IF;
  result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number];
  OPEN result_set FOR SELECT i.id, i.name FROM fl_gr_items i WHERE i.id = vid;
  CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; END CASE;
  result_set_number := 2 + pellador_open_cursor_count(cur2); result_set := (ARRAY[cur2, cur3])[result_set_number - 1];
  OPEN result_set FOR SELECT 'after' AS msg FROM fl_gr_items;
  CASE result_set_number WHEN 2 THEN cur2 := result_set; ELSE cur3 := result_set; END CASE;
END; cur := pellador_cursor_if_open(cur); cur2 := pellador_cursor_if_open(cur2); cur3 := pellador_cursor_if_open(cur3); return_status := COALESCE(CASE WHEN vid = 1 THEN 1 ELSE 0 END, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
