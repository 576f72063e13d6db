CREATE OR REPLACE PROCEDURE fl_chain ( va INT) AS $$
  DECLARE v_b INT;
BEGIN
  IF va = 1 THEN
    v_b := 1;
  ELSIF va = 2 THEN
    v_b := 2;
  ELSIF va = 3
  THEN
    v_b := 3;
  ELSE
    v_b := 4;
  END IF;
  IF va = 5 THEN v_b := 5; ELSIF va = 6 THEN v_b := 6; END IF;
END;
$$ LANGUAGE plpgsql;
