CREATE OR REPLACE PROCEDURE d_bit_if ( vrush_only BOOLEAN = FALSE, INOUT vmoved INT = NULL) AS $$
DECLARE
    v_extra INT;
    v_cut INT;
    v_flag BOOLEAN;
BEGIN
  vmoved := 0;
  IF vrush_only = TRUE
  THEN
    v_extra := 5;
    UPDATE d_bit_orders SET amount = amount + v_extra WHERE rush = 1;
    vmoved := 2;
  ELSE
    v_cut := 10; v_flag := TRUE;
    IF v_flag <> FALSE THEN
      UPDATE d_bit_orders SET amount = amount - v_cut WHERE rush = 0;
    END IF;
  END IF;
END;
$$ LANGUAGE plpgsql;
