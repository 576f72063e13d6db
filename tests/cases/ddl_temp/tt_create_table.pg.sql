CREATE OR REPLACE PROCEDURE tt_create_table ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "#items";
  CREATE TEMPORARY TABLE "#items" (id INT, name VARCHAR(20));
  INSERT INTO "#items" (id, name) SELECT id, name FROM tt_src WHERE id > 1;
  SELECT COUNT(*) INTO vn FROM "#items" WHERE "#items".name IS NOT NULL;
  DROP TABLE IF EXISTS "#items";
END;
$$ LANGUAGE plpgsql;
