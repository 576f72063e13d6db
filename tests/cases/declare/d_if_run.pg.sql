CREATE OR REPLACE  FUNCTION d_if_run (vid INT) RETURNS INT AS $$
  DECLARE v_total INT = 0;
    v_bonus INT;
    v_unused INT;
    v_none INT;
BEGIN
  SELECT trunc_for_int(qty) INTO v_total FROM d_if_items WHERE id = vid;
  IF v_total > 0
  THEN
    v_bonus := 10;
    v_total := v_total + v_bonus;
  ELSE
    v_none := -1;
    v_total := v_none;
  END IF;
  RETURN v_total;
END;
$$ LANGUAGE plpgsql;
 
