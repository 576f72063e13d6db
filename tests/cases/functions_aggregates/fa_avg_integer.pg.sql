CREATE OR REPLACE PROCEDURE fa_avg_integer ( INOUT vr VARCHAR(100) DEFAULT NULL) AS $$
DECLARE
  v_a1 INT;
  v_a2 INT;
  v_b BIGINT;
  v_w INT;
  v_d DECIMAL(9, 6);
  v_h INT;
  select_row RECORD;
BEGIN
  vr := CAST(vr AS VARCHAR(100));
  DROP TABLE IF EXISTS "#v";
  CREATE TEMPORARY TABLE "#v" (g INT, n INT, b BIGINT, d DECIMAL(9, 2));
  INSERT INTO "#v" (g, n, b, d) VALUES (1, 1, 1, 1), (1, 2, 2, 2), (2, -3, -3, -3), (2, -4, -4, -4);
  SELECT TRUNC(AVG(n))::INT INTO v_a1 FROM "#v" WHERE g = 1;
  SELECT TRUNC(AVG(n))::INT INTO v_a2 FROM "#v" WHERE g = 2;
  SELECT TRUNC(AVG(b))::BIGINT INTO v_b FROM "#v" WHERE g = 1;
  FOR select_row IN SELECT TRUNC(AVG(n) OVER (PARTITION BY g))::INT AS c1 FROM "#v" WHERE g = 2 LIMIT 1 LOOP v_w := select_row.c1; END LOOP;
  SELECT TRUNC(AVG(d), 6) INTO v_d FROM "#v" WHERE g = 1;
  FOR select_row IN SELECT g AS c1 FROM "#v" GROUP BY g HAVING TRUNC(AVG(n))::INT = -3 LOOP v_h := select_row.c1; END LOOP;
  vr := CAST(pellador_fit_text(v_a1, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_a2, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(v_b AS VARCHAR(20)) || '|'
    || CAST(pellador_fit_text(v_w, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(v_d AS VARCHAR(20)) || '|' || CAST(pellador_fit_text(v_h, 10, 'varchar') AS VARCHAR(10));
  DROP TABLE IF EXISTS "#v";
END;
$$ LANGUAGE plpgsql;
