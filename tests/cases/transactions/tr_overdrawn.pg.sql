CREATE OR REPLACE PROCEDURE tr_overdrawn ( vid INT, vamount INT, INOUT return_status INT DEFAULT 0) AS $$
  DECLARE v_balance INT; v_msg VARCHAR(100);
  select_row RECORD;
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  BEGIN
  UPDATE tr_od_accounts SET balance = balance - vamount WHERE id = vid;
  FOR select_row IN SELECT trunc_for_int(balance) AS c1 FROM tr_od_accounts WHERE id = vid LOOP v_balance := select_row.c1; END LOOP;
  IF v_balance < 0
  THEN
    /* ROLLBACK */ RAISE SQLSTATE 'TR003';
  END IF;
  INSERT INTO tr_od_audit (note) VALUES ('withdrew ' || CAST(pellador_fit_text(vamount, 10, 'varchar') AS VARCHAR(10)));
  /* COMMIT */
  EXCEPTION WHEN SQLSTATE 'TR003' THEN
    v_msg := 'overdrawn by ' || CAST(pellador_fit_text(-v_balance, 10, 'varchar') AS VARCHAR(10));
    INSERT INTO tr_od_audit (note) VALUES (v_msg);
    return_status := 2; RETURN;
  END;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
