CREATE OR REPLACE  FUNCTION fa_alias_window (vg INT) RETURNS INT AS $$
BEGIN
  RETURN trunc_for_int((SELECT MAX(dr) - MIN(lo) FROM (SELECT DENSE_RANK() OVER
            (PARTITION BY g ORDER BY v NULLS FIRST) AS dr, MIN(ALL v) OVER (PARTITION BY g) - MIN(v) OVER () AS lo FROM fa_a WHERE g >= vg) x));
END;
$$ LANGUAGE plpgsql;
