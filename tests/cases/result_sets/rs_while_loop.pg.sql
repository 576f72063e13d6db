CREATE OR REPLACE PROCEDURE rs_while_loop ( vn INT, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_i INT = 1;
BEGIN
  PERFORM pellador_drop_temp_table('"cur$rows"');
  WHILE v_i <= vn
  LOOP
    CREATE TEMPORARY TABLE IF NOT EXISTS "cur$rows" AS SELECT v_i AS i, v_i * 10 AS ten WITH NO DATA; INSERT INTO "cur$rows" SELECT v_i AS i, v_i * 10 AS ten;
    v_i := v_i + 1;
  END LOOP;
  IF to_regclass('pg_temp."cur$rows"') IS NOT NULL THEN OPEN cur FOR SELECT * FROM "cur$rows"; END IF;
  cur := pellador_cursor_if_open(cur);
END;
$$ LANGUAGE plpgsql;
