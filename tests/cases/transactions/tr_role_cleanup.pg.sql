CREATE OR REPLACE PROCEDURE tr_role_cleanup ( vRoleName VARCHAR(50), INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_ErrorCode INT;
  v_TranStarted BOOLEAN;
  tran_count INT := 0;
BEGIN
  return_status := 0;
  vRoleName := CAST(vRoleName AS VARCHAR(50));
  v_ErrorCode := 0;
  v_TranStarted := FALSE;
  BEGIN
  IF (tran_count = 0)
  THEN
    /* BEGIN TRANSACTION */ tran_count := tran_count + 1;
    v_TranStarted := TRUE;
  ELSE
    v_TranStarted := FALSE;
  END IF;
  INSERT INTO tr_rc_log (note) VALUES ('try ' || vRoleName);
  <<Cleanup>>
  BEGIN
  IF (vRoleName = '')
  THEN
    v_ErrorCode := 2;
    EXIT Cleanup;
  END IF;
  IF (EXISTS (SELECT name FROM tr_rc_roles WHERE LOWER(name) = LOWER(vRoleName)))
  THEN
    v_ErrorCode := 1;
    EXIT Cleanup;
  END IF;
  INSERT INTO tr_rc_roles (name) VALUES (vRoleName);
  IF (v_TranStarted = TRUE)
  THEN
    v_TranStarted := FALSE;
    /* COMMIT TRANSACTION */ tran_count := GREATEST(tran_count - 1, 0);
  END IF;
  return_status := (0); RETURN;
END;
  IF (v_TranStarted = TRUE)
  THEN
    v_TranStarted := FALSE;
    /* ROLLBACK TRANSACTION */ IF tran_count > 0 THEN tran_count := 0; return_status := COALESCE(v_ErrorCode, 0); RAISE SQLSTATE 'TR002'; END IF;
  END IF;
  return_status := COALESCE(v_ErrorCode, 0); RETURN;
  EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;
  END;
END;
$$ LANGUAGE plpgsql;
