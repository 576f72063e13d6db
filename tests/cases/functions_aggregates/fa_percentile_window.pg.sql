CREATE OR REPLACE PROCEDURE fa_percentile_window(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT g, v,
    percentile_cont_of(0.5, array_agg(v) OVER (PARTITION BY g), FALSE) AS med,
    percentile_disc_of(0.5, array_agg(v) OVER (PARTITION BY g), FALSE) AS dmed,
    percentile_disc_of(0.3, array_agg(v) over (partition by g), TRUE) AS ddesc,
    percentile_cont_of(0.25, array_agg(v) OVER (PARTITION BY g), TRUE) AS q
  FROM fa_pw_vals
  ORDER BY g NULLS FIRST, v NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
