CREATE OR REPLACE PROCEDURE tr_before_begin ( vid INT, vamount INT) AS $$
BEGIN
  INSERT INTO tr_bb_audit (note) VALUES ('move ' || CAST(pellador_fit_text(vamount, 10, 'varchar') AS VARCHAR(10)));
  /* BEGIN TRAN */
  BEGIN
  UPDATE tr_bb_accounts SET balance = balance - vamount WHERE id = vid;
  /* ROLLBACK TRAN */ RAISE SQLSTATE 'TR001';
  EXCEPTION WHEN SQLSTATE 'TR001' THEN NULL;
  END;
  INSERT INTO tr_bb_audit (note) VALUES ('after');
END;
$$ LANGUAGE plpgsql;
