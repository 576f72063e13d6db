CREATE OR REPLACE  FUNCTION fa_windows (vg INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_r INT; v_d INT; v_n INT; v_m INT; v_w INT;
  select_row RECORD;
BEGIN
  v_r := (SELECT trunc_for_int(MAX(rk)) FROM (SELECT RANK() OVER (ORDER BY v NULLS FIRST) AS rk FROM fa_w WHERE g = vg) x);
  v_d := (SELECT trunc_for_int(MAX(dr)) FROM (SELECT DENSE_RANK() OVER (PARTITION BY g ORDER BY v DESC NULLS LAST) dr FROM fa_w) x);
  v_n := (SELECT COUNT(*) FROM (SELECT ROW_NUMBER() OVER (ORDER BY g NULLS FIRST, v NULLS FIRST) AS rn, v FROM fa_w) x WHERE rn > vg);
  v_m := (SELECT trunc_for_int(SUM(mx)) FROM (SELECT MAX(v) OVER (PARTITION BY g) AS mx, SUM(v) OVER (PARTITION BY g ORDER BY v NULLS FIRST) AS rs FROM fa_w) x);
  FOR select_row IN SELECT trunc_for_int(MAX(v) OVER (PARTITION BY g) - MIN(v) OVER (PARTITION BY g)) AS c1 FROM fa_w WHERE g = vg LIMIT 1 LOOP v_w := select_row.c1; END LOOP;
  RETURN CAST(pellador_fit_text(v_r, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_d, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_m, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_w, 10, 'varchar') AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
