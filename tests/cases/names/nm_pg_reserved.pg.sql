CREATE OR REPLACE  FUNCTION nm_pg_reserved (vid INT) RETURNS INT AS $$
  DECLARE v_window INT; v_limit INT;
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT trunc_for_int("limit") AS c1 FROM nm_accounts WHERE id = vid LOOP v_limit := select_row.c1; END LOOP;
  FOR select_row IN SELECT trunc_for_int(d.offset) AS c1 FROM (SELECT "window" * 10 AS "offset" FROM nm_accounts WHERE id = vid) d LOOP v_window := select_row.c1; END LOOP;
  RETURN v_limit + v_window;
END;
$$ LANGUAGE plpgsql;
