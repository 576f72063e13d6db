CREATE OR REPLACE PROCEDURE pp_declare_begin() AS $$
  DECLARE v_a INT;
BEGIN
  v_a := 1;
END;
$$ LANGUAGE plpgsql;
