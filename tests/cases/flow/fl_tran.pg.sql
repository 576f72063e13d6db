CREATE OR REPLACE PROCEDURE fl_tran() AS $$
  DECLARE v_a INT;
BEGIN
  /* BEGIN TRAN; */
  v_a := 1;
  /* COMMIT; */
  /* BEGIN TRANSACTION; */
  v_a := 2;
  /* COMMIT TRANSACTION */
END;
$$ LANGUAGE plpgsql;
