CREATE OR REPLACE PROCEDURE tr_after_commit() AS $$
BEGIN
  /* BEGIN TRAN; */
  INSERT INTO tr_ac (note) VALUES ('x');
  /* COMMIT; */
  /* BEGIN TRAN; */
  BEGIN
  INSERT INTO tr_ac (note) VALUES ('y');
  /* ROLLBACK; */ RAISE SQLSTATE 'TR001';
  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;
  END;
  INSERT INTO tr_ac (note) VALUES ('z');
END;
$$ LANGUAGE plpgsql;
