CREATE OR REPLACE PROCEDURE fn_rounding() AS $$
BEGIN
  UPDATE fn_rounding_t
  SET a = ABS(v), c = CEILING(v), f = FLOOR(v),
      r2 = ROUND(v, 2), r3 = TRUNC(v, 2), r0 = ROUND(v, 2),
      s = SIGN(v);
END;
$$ LANGUAGE plpgsql;
