CREATE OR REPLACE PROCEDURE nm_own_names ( vmin INT, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_sqlrowcount_1 INT = 10; v_error_detail_1 VARCHAR(100) = 'first';
  v_sqlrowcount INT;
  v_error_detail TEXT;
  v_error_context TEXT;
BEGIN
  UPDATE nm_own_items SET qty = qty + 1 WHERE id >= vmin;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  v_sqlrowcount_1 := v_sqlrowcount_1 + v_sqlrowcount;
  BEGIN
    vmin := 1 / (vmin - vmin);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    v_error_detail_1 := CAST(v_error_detail_1 || ': ' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)) AS VARCHAR(100));
  END;
  OPEN cur FOR SELECT v_sqlrowcount_1, v_error_detail_1;
END;
$$ LANGUAGE plpgsql;
