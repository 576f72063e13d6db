CREATE OR REPLACE  FUNCTION vt_float (vf DOUBLE PRECISION, vr REAL) RETURNS VARCHAR(300) AS $$
BEGIN
  RETURN CAST(CAST(float_text(vf) AS VARCHAR(30)) || ' ' || CAST(float_text(vf, 1) AS VARCHAR(30)) || ' ' || CAST(float_text(vf, 2) AS VARCHAR(30)) || ' '
    || CAST(float_text(vf, 3) AS VARCHAR(30)) || ' ' || CONCAT(float_text(vr), '|', float_text(1E-5), '|', float_text(CAST(15E9 AS DOUBLE PRECISION))) AS VARCHAR(300));
END;
$$ LANGUAGE plpgsql;
