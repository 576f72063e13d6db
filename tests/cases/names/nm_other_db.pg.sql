CREATE OR REPLACE PROCEDURE nm_other_db ( v_v INT) AS $$
  DECLARE v__id INT = nextval('nm_db_s');
BEGIN
  INSERT INTO nm_db_t (id, v) VALUES (v__id, v_v);
  INSERT INTO nm_db_t(id, v)SELECT nextval('nm_db_s'), v*2 FROM nm_db_t;
END;
$$ LANGUAGE plpgsql;
