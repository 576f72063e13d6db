CREATE OR REPLACE PROCEDURE tr_xact_abort ( vfrom INT, vto INT, vamount INT) AS $$
  /* SET XACT_ABORT ON; */
  DECLARE v_err INT;
BEGIN
  /* BEGIN TRANSACTION; */
  UPDATE tr_xa_accounts SET balance = balance + vamount WHERE id = vto;
  v_err := 0;
  UPDATE tr_xa_accounts SET balance = balance - vamount WHERE id = vfrom;
  v_err := v_err + 0;
  INSERT INTO tr_xa_log (err) VALUES (v_err);
  /* COMMIT TRANSACTION; */
END;
$$ LANGUAGE plpgsql;
