CREATE OR REPLACE PROCEDURE fl_len_numbers ( vi INT, INOUT vr VARCHAR(50) DEFAULT NULL) AS $$
DECLARE
  v_max INT;
  v_count INT;
  v_longest INT;
  v_sum INT;
BEGIN
  vr := CAST(vr AS VARCHAR(50));
  DROP TABLE IF EXISTS "#cat";
  CREATE TEMPORARY TABLE "#cat" (id INT, qty DECIMAL(5, 1));
  INSERT INTO "#cat" (id, qty) VALUES (1, 1.0), (2, 2.0), (3, 3.0), (4, 4.0), (5, 5.0), (6, 6.0), (7, 7.0), (8, 8.0), (9, 9.0),
    (10, 10.0), (11, -30.0), (1000, -36.0);
  SELECT LENGTH(RTRIM(CAST(MAX(id) AS VARCHAR))) INTO v_max FROM "#cat";
  SELECT LENGTH(RTRIM(CAST(COUNT(*) AS VARCHAR))) INTO v_count FROM "#cat";
  SELECT MAX(LENGTH(RTRIM(CAST(id AS VARCHAR)))) INTO v_longest FROM "#cat";
  SELECT LENGTH(RTRIM(CAST(SUM(qty) AS VARCHAR))) INTO v_sum FROM "#cat" WHERE id IN (10, 11);
  vr := CAST(pellador_fit_text(v_max, 5, 'varchar') AS VARCHAR(5)) || ';' || CAST(LENGTH(RTRIM(CAST(vi + 1 AS VARCHAR))) AS VARCHAR(5)) || ';' || CAST(pellador_fit_text(v_count, 5, 'varchar') AS VARCHAR(5)) || ';'
    || CAST(pellador_fit_text(v_longest, 5, 'varchar') AS VARCHAR(5)) || ';' || CAST(pellador_fit_text(v_sum, 5, 'varchar') AS VARCHAR(5));
  DROP TABLE IF EXISTS "#cat";
END;
$$ LANGUAGE plpgsql;
