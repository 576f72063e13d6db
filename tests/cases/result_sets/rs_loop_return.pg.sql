CREATE OR REPLACE PROCEDURE rs_loop_return ( vid INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_pass INT = 0;
  result_set_number INT;
  result_set REFCURSOR;
BEGIN
  PERFORM pellador_drop_temp_table('"cur$rows"');
  PERFORM pellador_drop_temp_table('"cur2$rows"');
  WHILE 1 = 1
  LOOP
    v_pass := v_pass + 1;
    IF EXISTS (SELECT 1 FROM rs_lr_q WHERE id = vid AND status >= 2)
    THEN
      CREATE TEMPORARY TABLE IF NOT EXISTS "cur$rows" AS SELECT id, status FROM rs_lr_q WHERE id = vid WITH NO DATA; INSERT INTO "cur$rows" SELECT id, status FROM rs_lr_q WHERE id = vid;
      IF to_regclass('pg_temp."cur$rows"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM "cur$rows"; END IF; IF to_regclass('pg_temp."cur2$rows"') IS NOT NULL THEN result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number]; OPEN result_set FOR SELECT * FROM "cur2$rows"; CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; END CASE; END IF;
      cur := pellador_cursor_if_open(cur); cur2 := pellador_cursor_if_open(cur2); RETURN;
    END IF;
    CREATE TEMPORARY TABLE IF NOT EXISTS "cur2$rows" AS SELECT v_pass AS pass WITH NO DATA; INSERT INTO "cur2$rows" SELECT v_pass AS pass;
    UPDATE rs_lr_q SET status = status + 1 WHERE id = vid;
  END LOOP;
  IF to_regclass('pg_temp."cur$rows"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM "cur$rows"; END IF;
  IF to_regclass('pg_temp."cur2$rows"') IS NOT NULL THEN result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number]; OPEN result_set FOR SELECT * FROM "cur2$rows"; CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; END CASE; END IF;
  cur := pellador_cursor_if_open(cur);
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
