CREATE OR REPLACE PROCEDURE tr_reserve ( vqty INT, INOUT return_status INT DEFAULT 0) AS $$
BEGIN
  return_status := 0;
  INSERT INTO tr_rs_log (note) VALUES ('asked ' || CAST(pellador_fit_text(vqty, 10, 'varchar') AS VARCHAR(10)));
  /* BEGIN TRAN */
  BEGIN
  UPDATE tr_rs_stock SET qty = qty - vqty;
  IF (SELECT qty FROM tr_rs_stock) < 0
  THEN
    /* ROLLBACK TRAN */
    return_status := 3; RAISE SQLSTATE 'TR002';
  END IF;
  /* COMMIT TRAN */
  EXCEPTION WHEN SQLSTATE 'TR002' THEN RETURN;
  END;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
