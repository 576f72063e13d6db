CREATE OR REPLACE PROCEDURE tr_result_before_rollback ( vid INT, vqty INT, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_left INT;
  "kept$cur" JSONB;
  select_row RECORD;
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  BEGIN "kept$cur" := NULL;
  UPDATE tr_rb_stock SET qty = qty - vqty WHERE id = vid;
  FOR select_row IN SELECT trunc_for_int(qty) AS c1 FROM tr_rb_stock WHERE id = vid LOOP v_left := select_row.c1; END LOOP;
  IF v_left < 0
  THEN
    PERFORM pellador_drop_temp_table('"cur$kept"'); CREATE TEMPORARY TABLE "cur$kept" AS SELECT 'insufficient stock' AS msg, qty AS left_over FROM tr_rb_stock WHERE id = vid; "kept$cur" := pellador_kept_result('"cur$kept"'); OPEN cur FOR SELECT * FROM "cur$kept";
    /* ROLLBACK TRAN */
    return_status := 1; RAISE SQLSTATE 'TR002';
  END IF;
  /* COMMIT TRAN */
  EXCEPTION WHEN SQLSTATE 'TR002' THEN IF "kept$cur" IS NOT NULL THEN PERFORM pellador_restore_result('"cur$kept"', "kept$cur"); OPEN cur FOR SELECT * FROM "cur$kept"; END IF; cur := pellador_cursor_if_open(cur); RETURN;
  END;
  OPEN cur FOR SELECT 'ok' AS msg, v_left AS left_over;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
