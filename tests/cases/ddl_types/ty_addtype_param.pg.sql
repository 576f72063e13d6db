CREATE OR REPLACE  FUNCTION ty_at_title (vtitle_id public.tid) RETURNS varchar(60) AS $$
  DECLARE v_found public.tid;
  select_row RECORD;
BEGIN
  vtitle_id := CAST(vtitle_id AS VARCHAR(6));
  FOR select_row IN SELECT CAST(title_id AS VARCHAR(6)) AS c1 FROM ty_at_titles WHERE title_id = vtitle_id LOOP v_found := select_row.c1; END LOOP;
  RETURN CAST(COALESCE(v_found, 'none') || ':' || COALESCE((SELECT title FROM ty_at_titles WHERE title_id = vtitle_id), '-') AS VARCHAR(60));
END;
$$ LANGUAGE plpgsql;
