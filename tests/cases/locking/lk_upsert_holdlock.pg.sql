CREATE OR REPLACE PROCEDURE lk_upsert_holdlock ( vname VARCHAR(50), INOUT vapp_id INT = NULL) AS $$
DECLARE select_row RECORD;
BEGIN
  vname := CAST(vname AS VARCHAR(50));
  /* BEGIN TRANSACTION */
  PERFORM pellador_key_lock('lk_uh_apps', 'name', CAST(vname AS TEXT));
  IF NOT EXISTS (SELECT 1 FROM lk_uh_apps WHERE name = vname FOR UPDATE OF lk_uh_apps) THEN
    INSERT INTO lk_uh_apps (name, calls) VALUES (vname, 1);
  ELSE
    UPDATE lk_uh_apps SET calls = calls + 1 WHERE name = vname;
  END IF;
  FOR select_row IN SELECT trunc_for_int(app_id) AS c1 FROM lk_uh_apps WHERE name = vname LOOP vapp_id := select_row.c1; END LOOP;
  /* COMMIT TRANSACTION */
END;
$$ LANGUAGE plpgsql;
