CREATE OR REPLACE PROCEDURE id_error_and_identity ( vtitle VARCHAR(20), INOUT vid INT DEFAULT NULL , INOUT return_status INT DEFAULT 0)
AS $$
  DECLARE v_err INT;
  v_error_detail TEXT;
  v_error_context TEXT;
  v_statement_error INT;
  v_scope_identity NUMERIC;
BEGIN
  return_status := 0;
    vtitle := CAST(vtitle AS VARCHAR(20));
  v_statement_error := 0;
  BEGIN
  INSERT INTO id_ei_posts (title) VALUES (vtitle);
  v_scope_identity := COALESCE(CASE WHEN FOUND THEN inserted_identity('id_ei_posts') END, v_scope_identity);
  EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL; IF error_ends_batch(SQLSTATE, SQLERRM) THEN RAISE; END IF; v_statement_error := error_number_of(SQLSTATE, v_error_detail, SQLERRM);
  END;
  v_err := v_statement_error; vid := v_scope_identity;
  return_status := COALESCE(v_err, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
