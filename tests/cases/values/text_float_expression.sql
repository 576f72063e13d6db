-- note: a FLOAT expression cast to text has SQL Server's six significant digits, as a FLOAT variable has: @part / @whole with 1 and 3 gives ratio=0.333333, @f * 3 with 0.1 gives 0.3 (PostgreSQL writes 0.30000000000000004), also in CONCAT and for a FLOAT column's product; style 3 keeps seventeen digits
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS vt_ratios CASCADE;
-- call: INSERT INTO vt_ratios VALUES (1, 0.1);
-- call: SELECT vt_float_expression(1, 3, 0.1);
-- result: ratio=0.333333 0.3 0.3 0.3 0.30000000000000004
CREATE TABLE vt_ratios (id INT, factor FLOAT)
GO
CREATE FUNCTION vt_float_expression (@part FLOAT, @whole FLOAT, @f FLOAT) RETURNS VARCHAR(200) AS
BEGIN
  RETURN 'ratio=' + CAST(@part / @whole AS VARCHAR(30)) + ' ' + CAST(@f * 3 AS VARCHAR(30)) + ' '
    + CONCAT(@f * 3, ' ', (SELECT CAST(factor * 3 AS VARCHAR(30)) FROM vt_ratios WHERE id = 1)) + ' '
    + CONVERT(VARCHAR(30), @f * 3, 3)
END
