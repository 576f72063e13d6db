CREATE OR REPLACE PROCEDURE tr_user_flag ( vUserName VARCHAR(50), INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_TranStarted BOOLEAN; v_NewId INT;
  tran_count INT := 0;
  update_row RECORD;
BEGIN
  return_status := 0;
  vUserName := CAST(vUserName AS VARCHAR(50));
  BEGIN
  IF (tran_count = 0)
  THEN
    /* BEGIN TRANSACTION */ tran_count := tran_count + 1;
    v_TranStarted := TRUE;
  ELSE
    v_TranStarted := FALSE;
  END IF;
  INSERT INTO tr_uf_log (note) VALUES ('try ' || vUserName);
  FOR update_row IN UPDATE tr_uf_seq SET last_id = last_id + 1 RETURNING last_id AS c1 LOOP v_NewId := update_row.c1; END LOOP;
  IF (EXISTS (SELECT 1 FROM tr_uf_users WHERE name = vUserName))
  THEN
    IF (v_TranStarted = TRUE) THEN
      /* ROLLBACK TRANSACTION */ tran_count := 0; return_status := (2); RAISE SQLSTATE 'TR002';
    END IF;
    return_status := (2); RETURN;
  END IF;
  INSERT INTO tr_uf_users (id, name) VALUES (v_NewId, vUserName);
  IF (v_TranStarted = TRUE)
  THEN
    v_TranStarted := FALSE;
    /* COMMIT TRANSACTION */ tran_count := GREATEST(tran_count - 1, 0);
  END IF;
  return_status := 0; RETURN;
  EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;
  END;
END;
$$ LANGUAGE plpgsql;
