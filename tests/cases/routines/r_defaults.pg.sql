CREATE OR REPLACE PROCEDURE r_defaults (va INT = -1, vb VARCHAR(20) = 'x', vc TIMESTAMP(3) = NULL) AS $$
BEGIN
  vb := CAST(vb AS VARCHAR(20));
  vc := datetime_round(CAST(vc AS TIMESTAMP));
  vc := vc;
END;
$$ LANGUAGE plpgsql;
