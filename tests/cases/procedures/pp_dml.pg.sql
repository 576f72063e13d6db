CREATE OR REPLACE PROCEDURE pp_dml ( vid INT, vname VARCHAR(50)) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(50));
  INSERT INTO pp_items (id, name, qty, price) VALUES (vid, vname, 1, 2.5);
  INSERT INTO pp_log (msg) VALUES ('added');
  UPDATE pp_items SET qty = qty + 1 WHERE id = vid;
  DELETE FROM pp_items WHERE id = vid;
  DELETE FROM pp_log WHERE msg = 'x';
  DELETE FROM pp_log USING pp_items WHERE pp_items.name = pp_log.msg AND (pp_items.qty = 0);
  TRUNCATE TABLE pp_log RESTART IDENTITY;
END;
$$ LANGUAGE plpgsql;
