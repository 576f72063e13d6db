CREATE OR REPLACE  FUNCTION sa_running_total() RETURNS VARCHAR(50) AS $$
  DECLARE v_t INT = 0; v_n INT = 0; v_before INT = 0; v_none INT = 100;
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT qty AS c1 FROM sa_qty LOOP v_t := trunc_for_int(v_t + select_row.c1); v_n := v_n + 1; END LOOP;
  FOR select_row IN SELECT qty AS c1 FROM sa_qty WHERE id < 3 ORDER BY id NULLS FIRST LOOP v_before := v_t; v_t := trunc_for_int(v_t + select_row.c1); END LOOP;
  FOR select_row IN SELECT qty AS c1 FROM sa_qty WHERE id > 10 LOOP v_none := trunc_for_int(v_none + select_row.c1); END LOOP;
  RETURN CAST(pellador_fit_text(v_t - 12, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_before - 6, 10, 'varchar') AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_none, 10, 'varchar') AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
