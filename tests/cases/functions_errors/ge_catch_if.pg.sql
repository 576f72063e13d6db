CREATE OR REPLACE PROCEDURE ge_catch_if ( vid INT, INOUT vwhat VARCHAR(20) DEFAULT NULL) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  vwhat := CAST(vwhat AS VARCHAR(20));
  vwhat := 'none';
  BEGIN
    INSERT INTO ge_if_keys VALUES (vid);
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    IF error_number_of(SQLSTATE, v_error_detail, SQLERRM) = 2627 THEN
      vwhat := 'duplicate ' || CAST(0 AS VARCHAR(10));
    ELSE
      vwhat := 'other';
    END IF;
  END;
END;
$$ LANGUAGE plpgsql;
