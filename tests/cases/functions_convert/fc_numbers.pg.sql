CREATE OR REPLACE  FUNCTION fc_numbers (vs VARCHAR(10), vm DECIMAL(10, 2)) RETURNS VARCHAR(100) AS $$
  DECLARE v_i INT; v_f DOUBLE PRECISION;
BEGIN
  vs := CAST(vs AS VARCHAR(10));
  vm := CAST(vm AS NUMERIC(10,2));
  v_i := CAST(blank_as(vs, '0') AS INT) + 1;
  v_f := CAST(vm AS DOUBLE PRECISION);
  RETURN CAST(pellador_fit_text(v_i, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(vm AS VARCHAR(30)) || '|x' || CAST(float_text(v_f) AS VARCHAR(20))
    || '|' || CAST(pellador_fit_text(vm * 3, 20, 'varchar') AS VARCHAR(20)) || ' EUR|' || CAST(CAST(TRUNC(vm + 0.5) AS INTEGER) AS VARCHAR(5));
END;
$$ LANGUAGE plpgsql;
 
