CREATE OR REPLACE PROCEDURE rso_opt_inner ( vshow INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  IF vshow = 1 THEN
    OPEN cur FOR SELECT name FROM rso_parts ORDER BY id NULLS FIRST;
  END IF;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
