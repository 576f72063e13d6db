CREATE OR REPLACE PROCEDURE pp_declare_second() AS $$
  DECLARE v_a INT = 1;
  v_c INT;
BEGIN
  v_c := v_a;
END;
$$ LANGUAGE plpgsql;
