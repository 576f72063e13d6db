CREATE OR REPLACE PROCEDURE tc_savepoint_catch ( vd INT) AS $$
  DECLARE v_x INT;
BEGIN
  INSERT INTO tc_svc (note) VALUES ('before');
  /* SAVE TRANSACTION s; */
  BEGIN
    INSERT INTO tc_svc (note) VALUES ('try');
    v_x := 10 / vd;
  EXCEPTION WHEN OTHERS THEN
    /* the exception handler undid the work since the savepoint: ROLLBACK TRANSACTION s; */
    INSERT INTO tc_svc (note) VALUES ('caught: ' || SQLERRM);
  END;
  INSERT INTO tc_svc (note) VALUES ('after');
END;
$$ LANGUAGE plpgsql;
