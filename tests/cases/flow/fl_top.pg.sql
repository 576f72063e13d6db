CREATE OR REPLACE PROCEDURE fl_top() AS $$
  DECLARE v_x INT;
  select_row RECORD;
BEGIN
  WHILE v_x IS NULL
  LOOP
    FOR select_row IN SELECT trunc_for_int(x) AS c1 FROM flow_t1 ORDER BY x NULLS FIRST LIMIT 1 LOOP v_x := select_row.c1; END LOOP;
    IF v_x IS NULL THEN v_x := 0;
    END IF;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
