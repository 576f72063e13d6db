CREATE OR REPLACE  FUNCTION fs_rand_seed () RETURNS INT AS $$
  DECLARE v_a DOUBLE PRECISION; v_b DOUBLE PRECISION; v_a2 DOUBLE PRECISION; v_b2 DOUBLE PRECISION;
BEGIN
  v_a := RAND(42);
  v_b := RANDOM();
  v_a2 := RAND(42);
  v_b2 := RANDOM();
  IF v_a = v_a2 AND v_b = v_b2 AND v_a <> v_b AND v_a >= 0 AND v_a < 1 THEN
    RETURN 1;
  END IF;
  RETURN 0;
END;
$$ LANGUAGE plpgsql;
 
