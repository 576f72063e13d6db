-- note: POWER, SQRT, SQUARE, LOG with one and two arguments, LOG10, EXP, PI and ATN2
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_powers_t;
-- fixture: CREATE TABLE fn_powers_t (id INT, v FLOAT, p DECIMAL(12,4), q DECIMAL(12,4), sq DECIMAL(12,4), l DECIMAL(12,4), l2 DECIMAL(12,4), l10 DECIMAL(12,4), e DECIMAL(12,4), pi DECIMAL(12,4), at DECIMAL(12,4));
-- fixture: INSERT INTO fn_powers_t (id, v) VALUES (1, 4);
-- call: CALL fn_powers(1);
-- call: SELECT concat_ws(':', p, q, sq, l, l2, l10, e, pi, at) FROM fn_powers_t;
-- result: 64.0000:2.0000:16.0000:1.3863:2.0000:0.6021:2.7183:3.1416:0.7854
CREATE PROCEDURE fn_powers @id INT AS
BEGIN
  UPDATE fn_powers_t
  SET p = POWER(v, 3), q = SQRT(v), sq = SQUARE(v),
      l = LOG(v), l2 = LOG(v, 2), l10 = LOG10(v),
      e = EXP(1), pi = PI(), at = ATN2(1, 1)
  WHERE id = @id
END
GO
