CREATE OR REPLACE PROCEDURE tc_savepoint_only ( vd INT) AS $$
  DECLARE v_x INT;
BEGIN
  /* SAVE TRAN a */
  BEGIN
    INSERT INTO tc_svo (note) VALUES ('a');
    v_x := 1 / vd;
  EXCEPTION WHEN OTHERS THEN
    /* the exception handler undid the work since the savepoint: ROLLBACK TRAN a */
  END;
  /* SAVE TRAN b */
  BEGIN
    INSERT INTO tc_svo (note) VALUES ('b');
    v_x := 1 / vd;
  EXCEPTION WHEN OTHERS THEN
    IF vd = 0 THEN /* the exception handler undid the work since the savepoint: ROLLBACK TRAN b */
    END IF;
  END;
  INSERT INTO tc_svo (note) VALUES ('end');
END;
$$ LANGUAGE plpgsql;
