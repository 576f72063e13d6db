CREATE OR REPLACE  FUNCTION vt_char (vc CHAR(5), vv VARCHAR(10)) RETURNS VARCHAR(100) AS $$
  DECLARE v_sep CHAR(1) = ' '; v_code CHAR(4) = 'ab';
BEGIN
  vc := CAST(vc AS CHAR(5));
  vv := CAST(vv AS VARCHAR(10));
  RETURN CAST(RPAD(vc, 5) || 'x' || RPAD(v_sep, 1) || RPAD(CAST(vv AS CHAR(5)), 5) || 'x' || '|' || CONCAT(RPAD(v_code, 4), RPAD(v_sep, 1), 'x', RPAD(CAST(vv AS CHAR(3)), 3)) || '|' AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
