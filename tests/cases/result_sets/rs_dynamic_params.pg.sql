CREATE OR REPLACE PROCEDURE rs_dynamic_params ( vkind INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL) AS $$
  DECLARE v_sql VARCHAR(500); v_k INT = 1; v_n INT;
  result_set_number INT;
  result_set REFCURSOR;
BEGIN
  v_sql := 'SELECT id, name FROM rs_dynp_items WHERE kind = @kind ORDER BY id DESC';
  OPEN cur FOR EXECUTE regexp_replace(v_sql, '(^|[^@\w])@kind(?!\w)', '\1$1', 'gi') USING vkind;
  PERFORM pellador_drop_temp_table('"cur2$rows"');
  WHILE v_k <= 2
  LOOP
    EXECUTE 'CREATE TEMPORARY TABLE IF NOT EXISTS "cur2$rows" AS ' || regexp_replace('SELECT $1, COUNT(*) FROM rs_dynp_items WHERE kind = $1', '[\s;]+$', '') || chr(10) || 'WITH NO DATA' USING v_k; EXECUTE 'INSERT INTO "cur2$rows" ' || 'SELECT $1, COUNT(*) FROM rs_dynp_items WHERE kind = $1' USING v_k;
    v_k := v_k + 1;
  END LOOP;
  IF to_regclass('pg_temp."cur2$rows"') IS NOT NULL THEN OPEN cur2 FOR SELECT * FROM "cur2$rows"; END IF;
  EXECUTE 'SELECT MAX(id) FROM rs_dynp_items' INTO v_n;
  result_set_number := 2 + pellador_open_cursor_count(cur2); result_set := (ARRAY[cur2, cur3])[result_set_number - 1];
  OPEN result_set FOR SELECT v_n;
  CASE result_set_number WHEN 2 THEN cur2 := result_set; ELSE cur3 := result_set; END CASE;
  cur3 := pellador_cursor_if_open(cur3);
END;
$$ LANGUAGE plpgsql;
