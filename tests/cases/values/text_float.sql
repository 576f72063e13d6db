-- note: FLOAT and REAL give six significant digits, in scientific notation beyond them (CAST, CONCAT); CONVERT styles 1 and 2 always scientific with 8 and 16 digits, style 3 seventeen
-- call: SELECT vt_float(1234567.89, 0.000012345);
-- call: SELECT vt_float(-2.5, 123456);
-- result: 1.23457e+006 1.2345679e+006 1.234567890000000e+006 1234567.8899999999 1.2345e-005|1e-005|1.5e+010
-- result: -2.5 -2.5000000e+000 -2.500000000000000e+000 -2.5 123456|1e-005|1.5e+010
CREATE FUNCTION vt_float (@f FLOAT, @r REAL) RETURNS VARCHAR(300) AS
BEGIN
  RETURN CAST(@f AS VARCHAR(30)) + ' ' + CONVERT(VARCHAR(30), @f, 1) + ' ' + CONVERT(VARCHAR(30), @f, 2) + ' '
    + CONVERT(VARCHAR(30), @f, 3) + ' ' + CONCAT(@r, '|', 1E-5, '|', CAST(15E9 AS FLOAT))
END
