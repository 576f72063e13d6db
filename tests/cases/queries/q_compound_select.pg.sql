CREATE OR REPLACE  FUNCTION q_compound_select (va INT) RETURNS VARCHAR(50) AS $$
  DECLARE v_s VARCHAR(50) = 'x'; v_n INT = va;
BEGIN
  v_s := CAST(v_s || ('y') AS VARCHAR(50)); v_n := v_n * (3);
  v_n := v_n - (1);
  RETURN CAST(v_s || CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(50));
END;
$$ LANGUAGE plpgsql;
