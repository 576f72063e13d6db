CREATE OR REPLACE PROCEDURE tr_try_rollback_goes_on ( vd_id INT, vrbk INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_o_id INT; v_next INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  result_set_number INT;
  result_set REFCURSOR;
  tran_count INT := 0;
  select_row RECORD;
  update_row RECORD;
BEGIN
  /* BEGIN TRANSACTION */ tran_count := tran_count + 1;
  BEGIN
    BEGIN
    PERFORM FROM tr_go_district WHERE d_id = vd_id FOR UPDATE;
    FOR update_row IN UPDATE tr_go_district SET d_next_o_id = d_next_o_id + 1 FROM (SELECT deleted_row.ctid, deleted_row FROM tr_go_district AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE d_id = vd_id AND tr_go_district.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).d_next_o_id AS c1 LOOP v_o_id := update_row.c1; END LOOP;
    INSERT INTO tr_go_orders (o_id, o_d_id) VALUES (v_o_id, vd_id);
    IF (vrbk = 1) THEN /* ROLLBACK TRANSACTION */ tran_count := 0; RAISE SQLSTATE 'TR001';
    END IF;
    EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;
    END;
    FOR select_row IN SELECT trunc_for_int(d_next_o_id) AS c1 FROM tr_go_district WHERE d_id = vd_id LOOP v_next := select_row.c1; END LOOP;
    OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT v_o_id AS o_id, v_next AS next_o_id) SELECT * FROM result_rows;
    MOVE FORWARD ALL IN cur;
    MOVE ABSOLUTE 0 IN cur;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    result_set_number := 1 + pellador_open_cursor_count(cur); result_set := (ARRAY[cur, cur2])[result_set_number];
    OPEN result_set FOR SELECT error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS n;
    CASE result_set_number WHEN 1 THEN cur := result_set; ELSE cur2 := result_set; END CASE;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION; */ tran_count := 0;
  END;
  IF tran_count > 0 THEN /* COMMIT TRANSACTION; */ tran_count := GREATEST(tran_count - 1, 0);
  END IF;
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
