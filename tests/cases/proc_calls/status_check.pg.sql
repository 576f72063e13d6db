CREATE OR REPLACE PROCEDURE pc_check ( vqty INT, INOUT return_status INT DEFAULT 0) AS $$
BEGIN
  return_status := 0;
  IF vqty < 0 THEN
    return_status := -1; RETURN;
  END IF;
  INSERT INTO pc_log (msg) VALUES ('ok');
END;
$$ LANGUAGE plpgsql;
