CREATE OR REPLACE PROCEDURE fn_powers ( vid INT) AS $$
BEGIN
  UPDATE fn_powers_t
  SET p = POWER(v, 3), q = SQRT(v), sq = POWER(v, 2),
      l = LN(v), l2 = (LN(v) / LN(2)), l10 = LOG10(v),
      e = EXP(1), pi = PI(), at = ATAN2(1, 1)
  WHERE id = vid;
END;
$$ LANGUAGE plpgsql;
