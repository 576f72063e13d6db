CREATE OR REPLACE PROCEDURE dml_rows ( vid INT, vname VARCHAR(50)) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(50));
  INSERT INTO dml_t (id, name, qty) VALUES (vid, vname, 1);
  INSERT INTO dml_u VALUES (vid, 1);
  INSERT INTO dml_u (id, flag) SELECT id, 0 FROM dml_t WHERE id = vid;
  UPDATE dml_t SET qty = qty + 1 WHERE id = vid;
  UPDATE dml_t SET name = 'x' FROM dml_u WHERE dml_u.flag = 9 AND dml_u.id = dml_t.id;
  DELETE FROM dml_u WHERE flag = 0;
  DELETE FROM dml_t USING dml_u WHERE dml_u.id = dml_t.id AND (dml_u.flag = 5);
  DELETE FROM dml_u d USING dml_t e WHERE e.id = d.id;
  RAISE NOTICE '%', vname;
END;
$$ LANGUAGE plpgsql;
