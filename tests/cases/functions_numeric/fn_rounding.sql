-- note: ABS, CEILING, FLOOR, SIGN and ROUND; ROUND with a non-zero third argument truncates
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_rounding_t;
-- fixture: CREATE TABLE fn_rounding_t (id INT, v DECIMAL(10,3), a DECIMAL(10,3), c DECIMAL(10,3), f DECIMAL(10,3), r2 DECIMAL(10,3), r3 DECIMAL(10,3), r0 DECIMAL(10,3), s INT);
-- fixture: INSERT INTO fn_rounding_t (id, v) VALUES (1, -2.567), (2, 3.149);
-- call: CALL fn_rounding();
-- call: SELECT string_agg(concat_ws(':', a, c, f, r2, r3, r0, s), ',' ORDER BY id) FROM fn_rounding_t;
-- result: 2.567:-2.000:-3.000:-2.570:-2.560:-2.570:-1,3.149:4.000:3.000:3.150:3.140:3.150:1
CREATE PROCEDURE fn_rounding AS
BEGIN
  UPDATE fn_rounding_t
  SET a = ABS(v), c = CEILING(v), f = FLOOR(v),
      r2 = ROUND(v, 2), r3 = ROUND(v, 2, 1), r0 = ROUND(v, 2, 0),
      s = SIGN(v)
END
GO
