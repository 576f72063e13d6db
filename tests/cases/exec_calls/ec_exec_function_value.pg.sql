CREATE OR REPLACE  FUNCTION ec_fv_double (vx INT) RETURNS INT AS $$
BEGIN
  RETURN vx * 2;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE  FUNCTION ec_fv_quad (vx INT) RETURNS INT AS $$
  DECLARE v_r INT;
BEGIN
  v_r := ec_fv_double(vx);
  v_r := ec_fv_double(vx => v_r);
  RETURN v_r;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE PROCEDURE ec_fv_report ( vn INT, INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  PERFORM ec_fv_double(1);
  vtotal := ec_fv_quad(vn);
  vtotal := vtotal + 1;
END;
$$ LANGUAGE plpgsql;
