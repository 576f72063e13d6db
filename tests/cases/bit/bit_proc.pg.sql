CREATE OR REPLACE PROCEDURE bit_proc (
  vonly_active BOOLEAN = TRUE,
  vstrict BOOLEAN = FALSE,
  INOUT vcount INT = NULL )
AS $$
  DECLARE v_seen BOOLEAN = FALSE;
  v_flag BOOLEAN;
  select_row RECORD;
BEGIN
  v_flag := TRUE;
  FOR select_row IN SELECT TRUE AS c1 FROM bit_t WHERE active = vonly_active LOOP v_seen := select_row.c1; END LOOP;
  IF v_seen = TRUE AND v_flag <> FALSE THEN
    vcount := (SELECT COUNT(*) FROM bit_t WHERE active = vonly_active);
  END IF;
  IF FALSE = vstrict THEN
    vcount := vcount + 100;
  END IF;
  IF vstrict != TRUE THEN
    v_flag := FALSE;
  END IF;
  WHILE v_flag = TRUE LOOP
    v_flag := FALSE;
  END LOOP;
  vcount := vcount + CASE WHEN v_flag = FALSE THEN 1000 ELSE 0 END;
  vcount := vcount + CASE vstrict WHEN TRUE THEN 10000 ELSE 0 END;
END;
$$ LANGUAGE plpgsql;
