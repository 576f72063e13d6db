CREATE OR REPLACE PROCEDURE pc_order ( vqty INT) AS $$
  DECLARE v_rc INT;
BEGIN
  v_rc := 99;
  CALL pc_check(vqty, return_status => v_rc);
  IF v_rc <> 0
  THEN
    INSERT INTO pc_log (msg) VALUES ('failed');
    RETURN;
  END IF;
  DECLARE call_arg1 INT; BEGIN CALL pc_check(1, return_status => call_arg1); END;
  INSERT INTO pc_log (msg) VALUES ('placed');
END;
$$ LANGUAGE plpgsql;
