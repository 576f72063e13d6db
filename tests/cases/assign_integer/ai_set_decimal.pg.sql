CREATE OR REPLACE PROCEDURE ai_set_decimal ( vd DECIMAL(9, 2), INOUT vi INT DEFAULT NULL, INOUT vj INT DEFAULT NULL, INOUT vr VARCHAR(100) DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_n INT = TRUNC(vd * 1.9);
  v_m INT; v_k INT; v_p INT; v_q INT;
  select_row RECORD;
BEGIN
  return_status := 0;
  vd := CAST(vd AS NUMERIC(9,2));
  vr := CAST(vr AS VARCHAR(100));
  vi := TRUNC(vd * 1.5);
  vj := TRUNC(vd * -1.5);
  v_m := TRUNC(vd * 1.5);
  v_k := v_n;
  v_k := TRUNC(v_k + (vd));
  v_p := (SELECT trunc_for_int(price) FROM ai_price WHERE id = 1);
  FOR select_row IN SELECT trunc_for_int(price) AS c1 FROM ai_price WHERE id = 2 LOOP v_q := select_row.c1; END LOOP;
  vr := CAST(pellador_fit_text(v_m, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_k, 10, 'varchar') AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_p, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_q, 10, 'varchar') AS VARCHAR(10));
  return_status := COALESCE(TRUNC(vd * 1.5), 0); RETURN;
END;
$$ LANGUAGE plpgsql;
