CREATE OR REPLACE  FUNCTION nm_pg_reserved (vid INT) RETURNS INT AS $$
  DECLARE v_window INT; v_limit INT;
BEGIN
  SELECT "limit" INTO v_limit FROM nm_accounts WHERE id = vid;
  SELECT d.offset INTO v_window FROM (SELECT "window" * 10 AS "offset" FROM nm_accounts WHERE id = vid) d;
  RETURN v_limit + v_window;
END;
$$ LANGUAGE plpgsql;
