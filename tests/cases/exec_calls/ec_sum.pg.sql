CREATE OR REPLACE PROCEDURE ec_sum ( INOUT vtotal INT, va INT, vb INT = 10, vc INT = 100) AS $$
BEGIN
  vtotal := va + vb + vc;
END;
$$ LANGUAGE plpgsql;
