CREATE OR REPLACE PROCEDURE d_noparams() AS $$
DECLARE
  v_x INT;
BEGIN
  RAISE NOTICE '%', 'x';
  v_x := 1;
  RAISE NOTICE '%', v_x;
END;
$$ LANGUAGE plpgsql;
