CREATE OR REPLACE PROCEDURE tt_select_into ( INOUT vn INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "#picked";
  DROP TABLE IF EXISTS "#picked";
  CREATE TEMPORARY TABLE "#picked" AS SELECT id, name FROM tt_src WHERE id < 3;
  INSERT INTO "#picked" (id, name) VALUES (10, 'x'), (11, 'y');
  SELECT COUNT(*) INTO vn FROM "#picked" p JOIN tt_src s ON s.id = p.id OR p.id > 9;
  DROP TABLE "#picked";
  DROP TABLE IF EXISTS "#picked";
END;
$$ LANGUAGE plpgsql;
