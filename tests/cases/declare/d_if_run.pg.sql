CREATE OR REPLACE  FUNCTION d_if_run (vid INT) RETURNS INT AS $$
  DECLARE v_total INT = 0;
    v_bonus INT;
    v_unused INT;
    v_none INT;
    select_row RECORD;
BEGIN
  FOR select_row IN SELECT trunc_for_int(qty) AS c1 FROM d_if_items WHERE id = vid LOOP v_total := select_row.c1; END LOOP;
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
 
