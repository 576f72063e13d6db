CREATE OR REPLACE PROCEDURE tr_catch ( vd INT) AS $$
  DECLARE v_x INT;
BEGIN
  INSERT INTO tr_ct (note) VALUES ('before');
  BEGIN
    /* BEGIN TRAN */
    INSERT INTO tr_ct (note) VALUES ('a');
    v_x := 10 / vd;
    /* COMMIT TRAN */
  EXCEPTION WHEN OTHERS THEN
    /* the exception handler undid the transaction: ROLLBACK TRAN */
    INSERT INTO tr_ct (note) VALUES ('failed 1');
  END;
  BEGIN
    /* BEGIN TRANSACTION */
    INSERT INTO tr_ct (note) VALUES ('b');
    v_x := 10 / vd;
    /* COMMIT */
  EXCEPTION WHEN OTHERS THEN
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION; */
    INSERT INTO tr_ct (note) VALUES ('failed 2');
  END;
  BEGIN
    /* BEGIN TRAN */
    INSERT INTO tr_ct (note) VALUES ('c');
    v_x := 10 / vd;
    /* COMMIT TRAN */
  EXCEPTION WHEN OTHERS THEN
    /* the exception handler undid the transaction: IF (XACT_STATE() <> 0)
    BEGIN
      ROLLBACK
    END */
    INSERT INTO tr_ct (note) VALUES ('failed 3');
  END;
END;
$$ LANGUAGE plpgsql;
