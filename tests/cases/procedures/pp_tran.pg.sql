CREATE OR REPLACE PROCEDURE pp_tran ( vid INT) AS $$
BEGIN
  /* BEGIN TRAN; */
  UPDATE pp_items SET qty = 0 WHERE id = vid;
  IF vid < 0
  THEN
    ROLLBACK;
    RETURN;
  END IF;
  /* COMMIT TRANSACTION; */
END;
$$ LANGUAGE plpgsql;
