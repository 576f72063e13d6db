CREATE OR REPLACE PROCEDURE tr_nested_save_caller ( vid INT, vname VARCHAR(20), INOUT verr INT DEFAULT NULL )
AS $$
  DECLARE v_next INT = vid + 1;
  v_error_detail TEXT;
  v_error_context TEXT;
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  verr := 0;
  /* BEGIN TRAN */
  INSERT INTO tr_ns_items (id, name) VALUES (vid, 'first');
  BEGIN
    CALL tr_nested_save(v_next, vname);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    verr := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  /* COMMIT */
END;
$$ LANGUAGE plpgsql;
