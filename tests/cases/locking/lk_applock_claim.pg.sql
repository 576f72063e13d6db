CREATE OR REPLACE PROCEDURE lk_applock_claim ( vname VARCHAR(255), vtimeout INT, vwho INT, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_r INT;
BEGIN
  return_status := 0;
  vname := CAST(vname AS VARCHAR(255));
  /* BEGIN TRANSACTION */
  v_r := sp_getapplock(resource => vname, lockmode => 'Exclusive', lockowner => 'Transaction', locktimeout => vtimeout);
  IF v_r >= 0 THEN
    UPDATE lk_al_owner SET owner = vwho, claims = claims + 1 WHERE name = vname;
  END IF;
  INSERT INTO lk_al_log (who, code) VALUES (vwho, v_r);
  /* COMMIT TRANSACTION */
  return_status := COALESCE(v_r, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
