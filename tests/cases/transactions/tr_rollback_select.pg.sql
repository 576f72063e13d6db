CREATE OR REPLACE PROCEDURE tr_rollback_select ( vid INT, vcancel INT, INOUT cur refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
BEGIN
  return_status := 0;
  /* BEGIN TRAN */
  BEGIN
  INSERT INTO tr_rsel_items (id) VALUES (vid);
  IF vcancel = 1
  THEN
    /* ROLLBACK TRAN */ RAISE SQLSTATE 'TR003';
  END IF;
  /* COMMIT TRAN */
  EXCEPTION WHEN SQLSTATE 'TR003' THEN
    OPEN cur FOR SELECT COUNT(*) AS n FROM tr_rsel_items;
    return_status := 1; RETURN;
  END;
  cur := NULL;
  return_status := 0; RETURN;
END;
$$ LANGUAGE plpgsql;
