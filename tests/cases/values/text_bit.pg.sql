CREATE TABLE vt_flags (id INT, active BOOLEAN);
CREATE OR REPLACE PROCEDURE vt_bit ( vb BOOLEAN, INOUT vcount INT DEFAULT NULL, INOUT vtext VARCHAR(100) DEFAULT NULL) AS $$
  DECLARE v_sql VARCHAR(200);
  select_row RECORD;
BEGIN
  vtext := CAST(vtext AS VARCHAR(100));
  DROP TABLE IF EXISTS "#ids";
  CREATE TEMPORARY TABLE "#ids" (id INT);
  v_sql := 'SELECT id FROM vt_flags WHERE active = ' || CAST(CAST(vb AS INT) AS VARCHAR(1));
  EXECUTE 'INSERT INTO "#ids" ' || (v_sql);
  SELECT COUNT(*) INTO vcount FROM "#ids";
  FOR select_row IN SELECT CAST(CONCAT(CAST(CAST(vb AS INT) AS VARCHAR(1)), '/', CAST(active AS INT), '/', CAST(CAST(active AS INT) AS VARCHAR(5)), '/', CAST(CAST(1 AS BOOLEAN) AS INT)) AS VARCHAR(100)) AS c1
  FROM vt_flags WHERE id = 2 LOOP vtext := select_row.c1; END LOOP;
  DROP TABLE IF EXISTS "#ids";
END;
$$ LANGUAGE plpgsql;
