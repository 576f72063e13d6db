CREATE OR REPLACE PROCEDURE tc_subquery_rows ( vg INT) AS $$
  DECLARE v_v INT;
  v_error_detail TEXT;
  v_error_context TEXT;
BEGIN
  BEGIN
    IF vg = 3 THEN
      v_v := (SELECT trunc_for_int(v) FROM tc_sub WHERE g = 2 UNION ALL SELECT v FROM tc_sub WHERE g = 2);
    ELSE
      v_v := (SELECT trunc_for_int(v) FROM tc_sub WHERE g = vg);
    END IF;
    INSERT INTO tc_sub_log (num) VALUES (v_v);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO tc_sub_log (num) VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM));
  END;
END;
$$ LANGUAGE plpgsql;
