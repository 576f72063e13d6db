CREATE TABLE fn_shares (id INT, part NUMERIC(9, 2), whole NUMERIC(9, 2));
CREATE OR REPLACE  FUNCTION fn_decimal_quotient (vdone INT, vtotal INT, va DECIMAL(10, 2), vb DECIMAL(10, 2)) RETURNS VARCHAR(100) AS $$
BEGIN
  va := CAST(va AS NUMERIC(10,2));
  vb := CAST(vb AS NUMERIC(10,2));
  RETURN CAST(CAST(pellador_fit_text(decimal_quotient(vdone * 100.0, vtotal, 12), 30, 'varchar') AS VARCHAR(30)) || '%|' || CAST(pellador_fit_text(decimal_quotient(va, vb, 13), 30, 'varchar') AS VARCHAR(30)) || '|'
    || (SELECT CAST(pellador_fit_text(decimal_quotient(part, whole, 12), 30, 'varchar') AS VARCHAR(30)) FROM fn_shares WHERE id = 1) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
