CREATE OR REPLACE PROCEDURE fl_top() AS $$
  DECLARE v_x INT;
BEGIN
  WHILE v_x IS NULL
  LOOP
    SELECT trunc_for_int(x) INTO v_x FROM flow_t1 ORDER BY x LIMIT 1;
    IF v_x IS NULL THEN v_x := 0;
    END IF;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
