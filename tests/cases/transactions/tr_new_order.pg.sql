CREATE OR REPLACE PROCEDURE tr_new_order ( vd_id INT, vitem INT) AS $$
  DECLARE v_o_id INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  tran_count INT := 0;
  select_row RECORD;
BEGIN
  /* BEGIN TRANSACTION */ tran_count := tran_count + 1;
  BEGIN
    FOR select_row IN SELECT trunc_for_int(next_o_id) AS c1 FROM tr_no_district WHERE id = vd_id LOOP v_o_id := select_row.c1; END LOOP;
    UPDATE tr_no_district SET next_o_id = next_o_id + 1 WHERE id = vd_id;
    INSERT INTO tr_no_orders (o_id, item) VALUES (v_o_id, vitem);
    INSERT INTO tr_no_lines (o_id, item) VALUES (v_o_id, vitem);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0
      ROLLBACK TRANSACTION; */ tran_count := 0;
    INSERT INTO tr_no_errors (o_id, num) VALUES (v_o_id, error_number_of(SQLSTATE, v_error_detail, SQLERRM));
  END;
  IF tran_count > 0 THEN
    /* COMMIT TRANSACTION; */ tran_count := GREATEST(tran_count - 1, 0);
  END IF;
END;
$$ LANGUAGE plpgsql;
