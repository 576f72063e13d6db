CREATE OR REPLACE PROCEDURE lk_applock_session ( vname VARCHAR(255), vmode VARCHAR(32), vtimeout INT, vrelease INT, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_r INT;
BEGIN
  return_status := 0;
  vname := CAST(vname AS VARCHAR(255));
  vmode := CAST(vmode AS VARCHAR(32));
  IF vrelease = 1 THEN
    v_r := sp_releaseapplock(resource => vname, lockowner => 'Session');
  ELSE
    v_r := sp_getapplock(resource => vname, lockmode => vmode, lockowner => 'Session', locktimeout => vtimeout);
  END IF;
  return_status := COALESCE(v_r, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
