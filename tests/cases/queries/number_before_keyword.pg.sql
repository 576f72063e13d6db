CREATE OR REPLACE  FUNCTION nbk_latest () RETURNS INT AS $$
  DECLARE v_id INT;
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM nbk_posts WHERE pos = 0 ORDER BY posted DESC NULLS LAST LIMIT 1 LOOP v_id := select_row.c1; END LOOP;
  RETURN v_id;
END;
$$ LANGUAGE plpgsql;
