CREATE OR REPLACE PROCEDURE re_severity_state ( vqty INT, vsev INT) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    IF vqty < 0 THEN RAISE EXCEPTION 'Quantity % is not valid', vqty USING DETAIL = 'T-SQL error 50000, severity 11, state 7';
    END IF;
    IF vqty = 0 THEN IF vsev > 10 THEN RAISE EXCEPTION 'Quantity is zero' USING DETAIL = 'T-SQL error 50000, severity ' || vsev || ', state 3'; ELSE RAISE NOTICE 'Quantity is zero'; END IF;
    END IF;
    RAISE EXCEPTION 'Plain';
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    INSERT INTO re_sev_log (num, sev, st, msg) VALUES (error_number_of(SQLSTATE, v_error_detail, SQLERRM), error_severity_of(SQLSTATE, v_error_detail), error_state_of(SQLSTATE, v_error_detail), SQLERRM);
  END;
END;
$$ LANGUAGE plpgsql;
