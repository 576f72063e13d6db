CREATE OR REPLACE PROCEDURE q_into ( vid INT) AS $$
  DECLARE v_n INT; v_m INT;
BEGIN
  SELECT COUNT(*) INTO v_n FROM orders WHERE customer_id = vid;
  SELECT trunc_for_int(MAX(amount)), trunc_for_int(MIN(amount)) INTO v_n, v_m FROM orders WHERE customer_id = vid;
  v_n := 1; v_m := 2;
  v_m := v_n + 1;
END;
$$ LANGUAGE plpgsql;
