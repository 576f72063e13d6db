CREATE OR REPLACE PROCEDURE fl_if2 ( va INT) AS $$
  DECLARE v_b INT;
BEGIN
  IF va = 1 THEN v_b := 1; ELSE v_b := 2; END IF;
  IF va = 2 THEN v_b := 1; ELSE v_b := 3;
  END IF;
END;
$$ LANGUAGE plpgsql;
