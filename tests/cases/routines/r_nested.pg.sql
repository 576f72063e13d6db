CREATE OR REPLACE PROCEDURE r_nested() AS $$
  DECLARE v_a INT;
BEGIN
  BEGIN
    v_a := 1;
    BEGIN
      v_a := 2;
    END;
  END;
END;
$$ LANGUAGE plpgsql;
