CREATE OR REPLACE PROCEDURE fl_join ( vid INT) AS $$
  DECLARE v_y INT;
  select_row RECORD;
BEGIN
  IF EXISTS (SELECT 1 FROM flow_t1 WHERE id = vid) THEN
    FOR select_row IN SELECT trunc_for_int(b.y) AS c1 FROM flow_t1 a INNER JOIN flow_t2 b ON a.id = b.id WHERE a.id = vid LOOP v_y := select_row.c1; END LOOP;
  END IF;
END;
$$ LANGUAGE plpgsql;
