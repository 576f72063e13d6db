CREATE OR REPLACE  FUNCTION fc_number_fit (vn INT, vm DECIMAL(6, 2)) RETURNS VARCHAR(200) AS $$
  DECLARE v_s VARCHAR(3); v_t VARCHAR(3); v_r VARCHAR(200);
  v_error_detail TEXT;
  v_error_context TEXT;
BEGIN
  vm := CAST(vm AS NUMERIC(6,2));
  v_s := pellador_fit_text(vn, 3, 'varchar');
  v_t := pellador_fit_text(vn * 10 / 10, 3, 'varchar');
  v_r := CAST(pellador_fit_text(vn, 3, 'varchar') AS VARCHAR(3)) || '|' || CAST(pellador_fit_text(vn, 3, 'varchar') AS VARCHAR(3)) || '|' || v_s || '|' || v_t || '|' || CAST(pellador_fit_text(123456, 3, 'varchar') AS VARCHAR(3))
    || '|' || CAST(pellador_fit_text(vm, 7, 'varchar') AS VARCHAR(7));
  BEGIN
    v_r := CAST(v_r || '|' || CAST(pellador_fit_text(vn, 3, 'nvarchar') AS VARCHAR(3)) AS VARCHAR(200));
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    v_r := CAST(v_r || '|' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)) AS VARCHAR(200));
  END;
  BEGIN
    v_s := pellador_fit_text(vm, 3, 'varchar');
    v_r := CAST(v_r || '|' || v_s AS VARCHAR(200));
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    v_r := CAST(v_r || '|' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)) AS VARCHAR(200));
  END;
  BEGIN
    v_r := CAST(v_r || '|' || CAST(pellador_fit_text(12.5, 2, 'varchar') AS VARCHAR(2)) AS VARCHAR(200));
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    v_r := CAST(v_r || '|' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)) AS VARCHAR(200));
  END;
  RETURN v_r;
END;
$$ LANGUAGE plpgsql;
