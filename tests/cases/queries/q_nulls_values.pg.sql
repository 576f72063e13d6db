CREATE OR REPLACE  FUNCTION q_nulls_values(vdirection INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_next INT; v_agg VARCHAR(30); v_xml VARCHAR(30);
  select_row RECORD;
BEGIN
  IF vdirection > 0
  THEN
    FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM q_nv_tasks ORDER BY due_date NULLS FIRST, id NULLS FIRST LIMIT 1 LOOP v_next := select_row.c1; END LOOP;
    SELECT CAST(STRING_AGG(CAST(name AS VARCHAR), ',' ORDER BY due_date NULLS FIRST, id NULLS FIRST) AS VARCHAR(30)) INTO v_agg FROM q_nv_tasks;
    v_xml := CAST((SELECT string_agg(pellador_xml_escaped(name), ',' ORDER BY due_date NULLS FIRST, id NULLS FIRST) FROM q_nv_tasks) AS VARCHAR(30));
  ELSE
    FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM q_nv_tasks ORDER BY due_date DESC NULLS LAST LIMIT 1 LOOP v_next := select_row.c1; END LOOP;
    SELECT CAST(STRING_AGG(CAST(name AS VARCHAR), ',' ORDER BY due_date DESC NULLS LAST, id NULLS FIRST) AS VARCHAR(30)) INTO v_agg FROM q_nv_tasks;
    v_xml := CAST((SELECT string_agg(pellador_xml_escaped(name), ',' ORDER BY due_date DESC NULLS LAST, id NULLS FIRST) FROM q_nv_tasks) AS VARCHAR(30));
  END IF;
  RETURN CAST(pellador_fit_text(v_next, 5, 'varchar') AS VARCHAR(5)) || ' / ' || v_agg || ' / ' || v_xml;
END;
$$ LANGUAGE plpgsql;
