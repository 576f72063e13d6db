CREATE OR REPLACE PROCEDURE rs_fetch_status(INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_id INT; v_n INT = 0;
  DECLARE c CURSOR FOR SELECT id FROM rs_fs_items ORDER BY id NULLS FIRST;
  fetched_v_id v_id%TYPE;
  result_set_number INT;
  result_set REFCURSOR;
  v_fetch_found BOOLEAN;
BEGIN
  c := NULL;
  OPEN c;
  PERFORM pellador_drop_temp_table('"cur$rows"');
  WHILE v_n < 10
  LOOP
    FETCH NEXT FROM c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
    v_fetch_found := FOUND; CREATE TEMPORARY TABLE IF NOT EXISTS "cur$rows" AS SELECT (CASE WHEN FOUND THEN 0 ELSE -1 END) AS s, v_id AS id WITH NO DATA; INSERT INTO "cur$rows" SELECT (CASE WHEN FOUND THEN 0 ELSE -1 END) AS s, v_id AS id;
    FOUND := v_fetch_found;
    IF NOT FOUND THEN EXIT;
    END IF;
    v_n := v_n + 1;
  END LOOP;
  IF to_regclass('pg_temp."cur$rows"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM "cur$rows"; END IF;
  CLOSE c;
  result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number];
  OPEN result_set FOR SELECT v_n AS passes;
  CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; END CASE;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
