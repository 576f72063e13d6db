CREATE OR REPLACE PROCEDURE nm_update ( vid INT) AS $$
  DECLARE v_code nm_code; v_v INT;
  select_row RECORD;
BEGIN
  /* SET XACT_ABORT ON */
  UPDATE nm_u SET v = nm_double(v) WHERE id = vid;
  /* SET DEADLOCK_PRIORITY LOW */
  /* SET LOCK_TIMEOUT -1; */
  /* SET STATISTICS IO, TIME OFF */
  FOR select_row IN SELECT trunc_for_int(nm_u.v) AS c1 FROM nm_u WHERE nm_u.id = vid LOOP v_v := select_row.c1; END LOOP;
  v_code := CAST(pellador_fit_text(v_v, 10, 'varchar') AS VARCHAR(10));
  TRUNCATE TABLE nm_log_t RESTART IDENTITY;
  CALL nm_log(v_code);
END;
$$ LANGUAGE plpgsql;
