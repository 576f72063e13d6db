CREATE OR REPLACE PROCEDURE pc_status_null ( vcode INT, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_status INT;
BEGIN
  return_status := 0;
  IF vcode > 0 THEN v_status := vcode;
  END IF;
  return_status := COALESCE(v_status, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
