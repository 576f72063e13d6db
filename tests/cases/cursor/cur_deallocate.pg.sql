CREATE OR REPLACE PROCEDURE cur_deallocate ( INOUT vout VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_g INT; v_id INT; v_sum INT; v_rows VARCHAR(20);
  outer_c CURSOR FOR SELECT DISTINCT grp FROM cur_dl_items ORDER BY grp NULLS FIRST;
    inner_c CURSOR FOR SELECT id FROM cur_dl_items WHERE grp = v_g;
  v_c REFCURSOR;
  fetched_v_g v_g%TYPE;
  fetched_v_id v_id%TYPE;
  cursor_rows INT := 0;
BEGIN
  vout := CAST(vout AS VARCHAR(100));
  vout := '';
  OPEN outer_c;
  cursor_rows := (SELECT count(*) FROM (SELECT DISTINCT grp FROM cur_dl_items ORDER BY grp NULLS FIRST) AS opened_rows);
  v_rows := CAST(cursor_rows AS VARCHAR(5)) || ',';
  FETCH NEXT FROM outer_c INTO fetched_v_g;
  IF FOUND THEN v_g := fetched_v_g; END IF;
  WHILE FOUND
  LOOP
    v_sum := 0;
    OPEN inner_c;
    cursor_rows := -1;
    FETCH NEXT FROM inner_c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
    WHILE FOUND
    LOOP
      v_sum := v_sum + v_id;
      FETCH NEXT FROM inner_c INTO fetched_v_id;
      IF FOUND THEN v_id := fetched_v_id; END IF;
    END LOOP;
    IF inner_c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE inner_c; END IF;
    cursor_rows := 0;
    vout := CAST(vout || CAST(pellador_fit_text(v_g, 5, 'varchar') AS VARCHAR(5)) || ':' || CAST(pellador_fit_text(v_sum, 5, 'varchar') AS VARCHAR(5)) || ',' AS VARCHAR(100));
    FETCH NEXT FROM outer_c INTO fetched_v_g;
    IF FOUND THEN v_g := fetched_v_g; END IF;
  END LOOP;
  CLOSE outer_c;
  vout := CAST(vout || '|' AS VARCHAR(100));
  OPEN v_c FOR SELECT id FROM cur_dl_items WHERE id = 1;
  cursor_rows := -1;
  FETCH NEXT FROM v_c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  vout := CAST(vout || CAST(pellador_fit_text(v_id, 5, 'varchar') AS VARCHAR(5)) || ',' AS VARCHAR(100));
  IF v_c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE v_c; END IF;
  OPEN v_c FOR SELECT id FROM cur_dl_items WHERE id = 3;
  cursor_rows := -1;
  v_rows := CAST(v_rows || CAST(cursor_rows AS VARCHAR(5)) || ',' AS VARCHAR(20));
  FETCH NEXT FROM v_c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  vout := CAST(vout || CAST(pellador_fit_text(v_id, 5, 'varchar') AS VARCHAR(5)) || ',' AS VARCHAR(100));
  IF v_c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE v_c; END IF;
  cursor_rows := 0;
  vout := CAST(vout || '|' || v_rows || CAST(cursor_rows AS VARCHAR(5)) AS VARCHAR(100));
  IF v_c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE v_c; END IF;
END;
$$ LANGUAGE plpgsql;
