CREATE OR REPLACE PROCEDURE ge_batch_end ( vqty VARCHAR(10)) AS $$
  DECLARE v_err INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  v_statement_error INT;
BEGIN
    vqty := CAST(vqty AS VARCHAR(10));
  v_statement_error := 0;
  BEGIN
  INSERT INTO ge_be_items (qty) VALUES (CAST(blank_as(vqty, '0') AS INT));
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  v_err := v_statement_error;
  INSERT INTO ge_be_log (qty, err) VALUES (vqty, v_err);
END;
$$ LANGUAGE plpgsql;
