CREATE OR REPLACE PROCEDURE rs_with_named(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM rs_items)
  THEN
    OPEN cur FOR WITH small AS (SELECT id, name FROM rs_items WHERE id < 3)
    SELECT id, name FROM small ORDER BY id NULLS FIRST;
  END IF;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
