CREATE OR REPLACE PROCEDURE tr_isolation ( vfrom INT, vto INT, vqty INT, INOUT return_status INT DEFAULT 0) AS $$
/* SET TRANSACTION ISOLATION LEVEL REPEATABLE READ */
BEGIN
  return_status := 0;
  /* SET TRANSACTION ISOLATION LEVEL SERIALIZABLE; */
  /* BEGIN TRAN */
  UPDATE tr_is_stock SET qty = qty - vqty WHERE id = vfrom;
  UPDATE tr_is_stock SET qty = qty + vqty WHERE id = vto;
  /* COMMIT */
  PERFORM pellador_key_lock('tr_is_stock', 'id', CAST(vto AS TEXT));
  return_status := COALESCE(trunc_for_int((SELECT qty FROM tr_is_stock WHERE id = vto FOR SHARE OF tr_is_stock)), 0); RETURN;
END;
$$ LANGUAGE plpgsql;
