CREATE OR REPLACE PROCEDURE tr_declare_counts ( vlimit INT) AS $$
DECLARE
  v_outside INT;
  v_changed INT;
  v_inside INT;
  v_rows INT;
  v_sqlrowcount INT;
  tran_count INT := 0;
BEGIN
  v_outside := tran_count;
  UPDATE tr_dc_t SET a = a + 10 WHERE a <= vlimit;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  v_changed := v_sqlrowcount;
  /* BEGIN TRAN */ tran_count := tran_count + 1;
  v_inside := tran_count; v_rows := (SELECT COUNT(*) FROM tr_dc_t);
  /* COMMIT */ tran_count := GREATEST(tran_count - 1, 0);
  INSERT INTO tr_dc_out VALUES (v_outside, v_changed, v_inside, v_rows);
END;
$$ LANGUAGE plpgsql;
