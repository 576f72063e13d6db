CREATE OR REPLACE PROCEDURE rc_select_two(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
DECLARE v_rowcount_limit INT DEFAULT 0;
BEGIN
  v_rowcount_limit := 2;
  OPEN cur FOR SELECT id, name FROM rc_items ORDER BY id NULLS FIRST LIMIT NULLIF(v_rowcount_limit, 0);
  OPEN cur2 FOR SELECT id FROM rc_items ORDER BY id DESC NULLS LAST LIMIT LEAST(5, NULLIF(v_rowcount_limit, 0));
  OPEN cur3 FOR SELECT id FROM rc_items ORDER BY id DESC NULLS LAST LIMIT LEAST(1, NULLIF(v_rowcount_limit, 0));
END;
$$ LANGUAGE plpgsql;
