CREATE OR REPLACE PROCEDURE fl_select_into ( vid INT) AS $$
  DECLARE v_n INT; v_x INT;
  select_row RECORD;
BEGIN
  SELECT COUNT(*) INTO v_n FROM flow_t1 WHERE id = vid;
  IF v_n > 0
  THEN
    FOR select_row IN SELECT trunc_for_int(x) AS c1 FROM flow_t1 WHERE id = vid LOOP v_x := select_row.c1; END LOOP;
  ELSE
    v_x := 0;
  END IF;
END;
$$ LANGUAGE plpgsql;
