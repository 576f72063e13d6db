CREATE OR REPLACE PROCEDURE sa_rowcount ( vgrp INT, INOUT vr VARCHAR(30) DEFAULT NULL) AS $$
  DECLARE v_id INT = -1; v_n INT; v_seen VARCHAR(10) = 'found';
  v_sqlrowcount INT;
  select_row RECORD;
BEGIN
  vr := CAST(vr AS VARCHAR(30));
  v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM sa_rc WHERE grp = vgrp ORDER BY id NULLS FIRST LOOP v_sqlrowcount := v_sqlrowcount + 1; v_id := select_row.c1; END LOOP;
  v_n := v_sqlrowcount;
  v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(id) AS c1 FROM sa_rc WHERE grp = vgrp ORDER BY id NULLS FIRST LOOP v_sqlrowcount := v_sqlrowcount + 1; v_id := select_row.c1; END LOOP;
  IF v_sqlrowcount = 0 THEN
    v_seen := 'missing';
  END IF;
  vr := CAST(CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) || ':' || CAST(pellador_fit_text(v_id, 10, 'varchar') AS VARCHAR(10)) || ':' || v_seen AS VARCHAR(30));
END;
$$ LANGUAGE plpgsql;
