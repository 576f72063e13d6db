CREATE OR REPLACE  FUNCTION ec_dm_f (va INT, vb INT = 30, vc INT = 1) RETURNS INT AS $$
BEGIN
  RETURN va + vb * vc;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE  FUNCTION ec_dm_t (va INT = 100, vb INT = 2) RETURNS SETOF RECORD /* name the result columns and their types: RETURNS TABLE (...) */ AS $$
BEGIN
RETURN QUERY SELECT CAST(va * vb AS INT) AS v;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE PROCEDURE ec_dm_p ( va INT, vb INT = 50, INOUT vtotal INT = NULL, vc INT = 1000) AS $$
BEGIN
  vtotal := va + vb + vc;
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE PROCEDURE ec_default_middle ( INOUT vr1 INT DEFAULT NULL, INOUT vr2 INT DEFAULT NULL, INOUT vr3 INT DEFAULT NULL, INOUT vr4 INT DEFAULT NULL) AS $$
BEGIN
  CALL ec_dm_p(6, vtotal => vr1, vc => 5000);
  CALL ec_dm_p(6, 700, vr2);
  vr2 := vr2 - 1000;
  CALL ec_dm_p(va => 7, vtotal => vr3, vc => 2000);
  vr4 := trunc_for_int(ec_dm_f(1, vc => 2) + ec_dm_f(1) + (SELECT v FROM ec_dm_t(vb => 3) AS (v INT)));
END;
$$ LANGUAGE plpgsql;
