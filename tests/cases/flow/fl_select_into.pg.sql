CREATE OR REPLACE PROCEDURE fl_select_into ( vid INT) AS $$
  DECLARE v_n INT; v_x INT;
BEGIN
  SELECT COUNT(*) INTO v_n FROM flow_t1 WHERE id = vid;
  IF v_n > 0
  THEN
    SELECT trunc_for_int(x) INTO v_x FROM flow_t1 WHERE id = vid;
  ELSE
    v_x := 0;
  END IF;
END;
$$ LANGUAGE plpgsql;
