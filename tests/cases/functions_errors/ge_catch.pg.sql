CREATE OR REPLACE PROCEDURE ge_catch ( vid INT, INOUT ve INT DEFAULT NULL, INOUT vlater INT DEFAULT NULL) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    INSERT INTO ge_keys VALUES (vid);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    ve := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
    vlater := 0;
  END;
  ve := COALESCE(ve, 0);
  vlater := COALESCE(vlater, 0);
END;
$$ LANGUAGE plpgsql;
