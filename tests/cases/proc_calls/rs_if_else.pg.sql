CREATE OR REPLACE PROCEDURE pc_pick ( vall INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  IF vall = 1 THEN
    OPEN cur FOR SELECT id, name FROM pc_items ORDER BY id NULLS FIRST;
  ELSIF vall = 2 THEN
    OPEN cur FOR SELECT id, name FROM pc_items WHERE id = 2;
  ELSE
    OPEN cur FOR SELECT id, name FROM pc_items WHERE id = 1;
    OPEN cur2 FOR SELECT COUNT(*) FROM pc_items;
  END IF;
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
