CREATE OR REPLACE PROCEDURE tc_select_error ( vid INT, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  return_status := 0;
  BEGIN
    OPEN cur SCROLL FOR WITH result_rows AS MATERIALIZED (SELECT id, 100 / qty AS share FROM tc_sel_items WHERE id >= vid ORDER BY id NULLS FIRST) SELECT * FROM result_rows;
    MOVE FORWARD ALL IN cur;
    MOVE ABSOLUTE 0 IN cur;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO tc_sel_log (num) VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM));
    cur := NULL;
    return_status := -1; RETURN;
  END;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
