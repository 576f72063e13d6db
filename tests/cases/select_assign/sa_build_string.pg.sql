CREATE OR REPLACE  FUNCTION sa_build_string() RETURNS VARCHAR(200) AS $$
  DECLARE v_s VARCHAR(50) = ''; v_c VARCHAR(50); v_i VARCHAR(50); v_p VARCHAR(50) = '';
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT name AS c1 FROM sa_names ORDER BY code NULLS FIRST LOOP v_s := CAST(v_s || select_row.c1 || ',' AS VARCHAR(50)); END LOOP;
  FOR select_row IN SELECT name AS c1 FROM sa_names ORDER BY code NULLS FIRST LOOP v_c := CAST(COALESCE(v_c || ',', '') || select_row.c1 AS VARCHAR(50)); END LOOP;
  FOR select_row IN SELECT name AS c1 FROM sa_names ORDER BY code DESC NULLS LAST LOOP v_i := CAST(COALESCE(v_i || ';', '') || select_row.c1 AS VARCHAR(50)); END LOOP;
  FOR select_row IN SELECT name AS c1 FROM sa_names ORDER BY code NULLS FIRST LOOP v_p := CAST(v_p || ('<' || select_row.c1 || '>') AS VARCHAR(50)); END LOOP;
  RETURN CAST(v_s || '|' || v_c || '|' || v_i || '|' || v_p AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
