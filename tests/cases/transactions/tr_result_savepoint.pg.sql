CREATE OR REPLACE PROCEDURE tr_result_savepoint ( vqty INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
DECLARE "kept$cur" JSONB;
BEGIN
  /* SAVE TRAN preview */
  BEGIN "kept$cur" := NULL;
  UPDATE tr_rs_stock SET qty = qty - vqty;
  PERFORM pellador_drop_temp_table('"cur$kept"'); CREATE TEMPORARY TABLE "cur$kept" AS SELECT id, qty FROM tr_rs_stock ORDER BY id NULLS FIRST; "kept$cur" := pellador_kept_result('"cur$kept"'); OPEN cur FOR SELECT * FROM "cur$kept";
  /* ROLLBACK TRAN preview */ RAISE SQLSTATE 'SP001';
  EXCEPTION WHEN SQLSTATE 'SP001' THEN NULL; IF "kept$cur" IS NOT NULL THEN PERFORM pellador_restore_result('"cur$kept"', "kept$cur"); OPEN cur FOR SELECT * FROM "cur$kept"; END IF;
  END;
  OPEN cur2 FOR SELECT id, qty FROM tr_rs_stock ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
