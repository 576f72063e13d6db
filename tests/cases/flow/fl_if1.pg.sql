CREATE OR REPLACE PROCEDURE fl_if1 ( va INT) AS $$
  DECLARE v_b INT;
BEGIN
  IF va = 1 THEN v_b := 2;
  END IF;
  IF va > 1
  THEN
    v_b := 3;
  END IF;
  IF va < 0 THEN v_b := 4; ELSE v_b := 5;
  END IF;
  IF (va = 2)
  THEN
    v_b := 6;
  ELSE
    v_b := 7;
  END IF;
END;
$$ LANGUAGE plpgsql;
