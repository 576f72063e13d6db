CREATE OR REPLACE PROCEDURE pc_status_null_caller() AS $$
  DECLARE v_rc INT;
BEGIN
  CALL pc_status_null(NULL, return_status => v_rc);
  IF v_rc = 0 THEN INSERT INTO pc_null_log (msg) VALUES ('ok');
  ELSE INSERT INTO pc_null_log (msg) VALUES ('failed');
  END IF;
  CALL pc_status_null(7, return_status => v_rc);
  INSERT INTO pc_null_log (msg) VALUES ('status ' || CAST(pellador_fit_text(v_rc, 10, 'varchar') AS VARCHAR(10)));
END;
$$ LANGUAGE plpgsql;
