CREATE OR REPLACE PROCEDURE se_try_semicolons ( vd INT) AS $$
BEGIN
  /* BEGIN DISTRIBUTED TRANSACTION */
  BEGIN
    vd := 10 / vd;
    INSERT INTO se_try_log (step) VALUES ('done');
  EXCEPTION WHEN OTHERS THEN
    INSERT INTO se_try_log (step) VALUES ('catch');
  END;
  /* COMMIT TRANSACTION */
END;
$$ LANGUAGE plpgsql;
