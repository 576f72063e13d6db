CREATE OR REPLACE PROCEDURE lk_updlock_counter ( vuser_id INT) AS $$
  DECLARE v_n INT;
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT trunc_for_int(f.fail_count) AS c1 FROM lk_login_failures f WHERE f.user_id = vuser_id FOR UPDATE OF f LOOP v_n := select_row.c1; END LOOP;
  UPDATE lk_login_failures SET fail_count = v_n + 1 WHERE user_id = vuser_id;
END;
$$ LANGUAGE plpgsql;
