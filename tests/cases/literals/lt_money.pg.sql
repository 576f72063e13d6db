CREATE OR REPLACE  FUNCTION lt_money (vqty INT, vfee NUMERIC(19,4) = .5) RETURNS DECIMAL(10,2) AS $$
  DECLARE v_total DECIMAL(10,2) = 5.25 * vqty;
BEGIN
  vfee := CAST(vfee AS NUMERIC(19,4));
  IF vqty = 1 THEN v_total := v_total - 1 + vfee + -0.25 + .25;
  END IF;
  RETURN v_total;
END;
$$ LANGUAGE plpgsql;
