CREATE OR REPLACE PROCEDURE rso_dispatch ( vkind INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  IF vkind = 1 THEN
    DECLARE call_arg1 refcursor; BEGIN call_arg1 := cur; CALL rso_opt_inner(1, cur => call_arg1); cur := COALESCE(call_arg1, cur); END;
  ELSE
    OPEN cur FOR SELECT 'none' AS name;
  END IF;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
