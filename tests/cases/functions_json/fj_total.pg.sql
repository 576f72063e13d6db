CREATE OR REPLACE  FUNCTION fj_total (vj TEXT) RETURNS VARCHAR(20) AS $$
  DECLARE v_total DECIMAL(10,2); v_n INT;
BEGIN
  SELECT SUM(CAST(JSON_VALUE(value, '$.price') AS DECIMAL(10,2))), COUNT(*) INTO v_total, v_n FROM OPENJSON(vj) WHERE type = 5;
  RETURN CAST(CAST(pellador_fit_text(v_total, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_n, 10, 'varchar') AS VARCHAR(10)) AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
