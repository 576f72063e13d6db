CREATE OR REPLACE PROCEDURE sa_last_row ( INOUT vr VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_name VARCHAR(10); v_code INT; v_label VARCHAR(10); v_top VARCHAR(10);
  select_row RECORD;
BEGIN
  vr := CAST(vr AS VARCHAR(100));
  FOR select_row IN SELECT CAST(name AS VARCHAR(10)) AS c1, trunc_for_int(code) AS c2 FROM sa_items ORDER BY code NULLS FIRST LOOP v_name := select_row.c1; v_code := select_row.c2; END LOOP;
  vr := v_name || '/' || CAST(pellador_fit_text(v_code, 10, 'varchar') AS VARCHAR(10));
  FOR select_row IN SELECT CAST(i.name AS VARCHAR(10)) AS c1, CAST(k.label AS VARCHAR(10)) AS c2 FROM sa_items i JOIN sa_kinds k ON k.kind = i.kind ORDER BY i.code DESC NULLS LAST LOOP v_name := select_row.c1; v_label := select_row.c2; END LOOP;
  vr := CAST(vr || '|' || v_name || '/' || v_label AS VARCHAR(100));
  FOR select_row IN SELECT CAST(name AS VARCHAR(10)) AS c1 FROM sa_items ORDER BY code NULLS FIRST LIMIT 2 LOOP v_top := select_row.c1; END LOOP;
  vr := CAST(vr || '|' || v_top AS VARCHAR(100));
  v_name := 'keep'; v_code := 9;
  FOR select_row IN SELECT CAST(name AS VARCHAR(10)) AS c1, trunc_for_int(code) AS c2 FROM sa_items WHERE code > 10 LOOP v_name := select_row.c1; v_code := select_row.c2; END LOOP;
  vr := CAST(vr || '|' || v_name || '/' || CAST(pellador_fit_text(v_code, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
