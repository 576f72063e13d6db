CREATE OR REPLACE PROCEDURE tr_trail_rollback ( vqty INT, INOUT vn INT DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
DECLARE "kept@seen" JSONB; "kept@trail" JSONB;
BEGIN
  return_status := 0;
  DROP TABLE IF EXISTS "tr_trail_rollback@trail";
  CREATE TEMPORARY TABLE "tr_trail_rollback@trail" (msg VARCHAR(100));
  DROP TABLE IF EXISTS "tr_trail_rollback@seen";
  CREATE TEMPORARY TABLE "tr_trail_rollback@seen" (msg VARCHAR(100));
  /* BEGIN TRAN */
  BEGIN "kept@seen" := pellador_kept_rows('"tr_trail_rollback@seen"'); "kept@trail" := pellador_kept_rows('"tr_trail_rollback@trail"');
  /* SAVE TRAN before_saved */
  BEGIN "kept@seen" := pellador_kept_rows('"tr_trail_rollback@seen"');
  INSERT INTO "tr_trail_rollback@seen" VALUES ('saved');
  "kept@seen" := pellador_kept_rows('"tr_trail_rollback@seen"');
  /* ROLLBACK TRAN before_saved */ RAISE SQLSTATE 'SP001';
  EXCEPTION WHEN SQLSTATE 'SP001' THEN NULL; "kept@seen" := pellador_restore_rows('"tr_trail_rollback@seen"', "kept@seen");
  END;
  INSERT INTO "tr_trail_rollback@trail" VALUES ('a'), ('b'), ('c');
  "kept@trail" := pellador_kept_rows('"tr_trail_rollback@trail"');
  INSERT INTO tr_tr_data (v) VALUES (vqty);
  UPDATE "tr_trail_rollback@trail" AS t SET msg = msg || '!' WHERE msg = 'a';
  "kept@trail" := pellador_kept_rows('"tr_trail_rollback@trail"');
  DELETE FROM "tr_trail_rollback@trail" WHERE msg = 'b';
  "kept@trail" := pellador_kept_rows('"tr_trail_rollback@trail"');
  INSERT INTO "tr_trail_rollback@trail" SELECT msg FROM "tr_trail_rollback@seen";
  "kept@trail" := pellador_kept_rows('"tr_trail_rollback@trail"');
  IF vqty > 0
  THEN
    /* ROLLBACK TRAN */ RAISE SQLSTATE 'TR003';
  END IF;
  /* COMMIT TRAN */
  EXCEPTION WHEN SQLSTATE 'TR003' THEN "kept@seen" := pellador_restore_rows('"tr_trail_rollback@seen"', "kept@seen"); "kept@trail" := pellador_restore_rows('"tr_trail_rollback@trail"', "kept@trail");
    INSERT INTO tr_tr_log (msg) SELECT msg FROM "tr_trail_rollback@trail" ORDER BY msg NULLS FIRST;
    SELECT COUNT(*) INTO vn FROM "tr_trail_rollback@trail";
    return_status := 1; RETURN;
  END;
  INSERT INTO tr_tr_log (msg) SELECT msg FROM "tr_trail_rollback@trail" ORDER BY msg NULLS FIRST;
  INSERT INTO tr_tr_log (msg) VALUES ('rows ' || CAST((SELECT COUNT(*) FROM tr_tr_data) AS VARCHAR(10)));
  vn := 0;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
