CREATE OR REPLACE PROCEDURE ai_set_decimal ( vd DECIMAL(9, 2), INOUT vi INT, INOUT vj INT, INOUT vr VARCHAR(100), INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_n INT = TRUNC(vd * 1.9);
  v_m INT; v_k INT; v_p INT; v_q INT;
  select_row RECORD;
BEGIN
  return_status := 0;
  vi := TRUNC(vd * 1.5);
  vj := TRUNC(vd * -1.5);
  v_m := TRUNC(vd * 1.5);
  v_k := v_n;
  v_k := TRUNC(v_k + (vd));
  v_p := (SELECT trunc_for_int(price) FROM ai_price WHERE id = 1);
  FOR select_row IN SELECT trunc_for_int(price) AS c1 FROM ai_price WHERE id = 2 LOOP v_q := select_row.c1; END LOOP;
  vr := CAST(v_m AS VARCHAR(10)) || '|' || CAST(v_n AS VARCHAR(10)) || '|' || CAST(v_k AS VARCHAR(10)) || '|'
    || CAST(v_p AS VARCHAR(10)) || '|' || CAST(v_q AS VARCHAR(10));
  return_status := COALESCE(TRUNC(vd * 1.5), 0); RETURN;
END;
$$ LANGUAGE plpgsql;
