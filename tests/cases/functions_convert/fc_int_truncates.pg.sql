CREATE OR REPLACE PROCEDURE fc_int_truncates ( vd DECIMAL(5, 1), vf DOUBLE PRECISION, INOUT vr VARCHAR(100)) AS $$
DECLARE
  v_c INT;
  select_row RECORD;
BEGIN
  vd := CAST(vd AS NUMERIC(5,1));
  vr := CAST(vr AS VARCHAR(100));
  DROP TABLE IF EXISTS "#m";
  CREATE TEMPORARY TABLE "#m" (v DECIMAL(9, 2));
  INSERT INTO "#m" (v) VALUES (9.75);
  FOR select_row IN SELECT CAST(TRUNC(v) AS INT) AS c1 FROM "#m" LOOP v_c := select_row.c1; END LOOP;
  vr := CAST(CAST(TRUNC(7.5) AS INT) AS VARCHAR(10)) || '|' || CAST(CAST(TRUNC(-2.5) AS INT) AS VARCHAR(10)) || '|'
    || CAST(CAST(TRUNC(12.7) AS INT) AS VARCHAR(10)) || '|' || CAST(CAST(TRUNC(vd) AS SMALLINT) AS VARCHAR(10)) || '|'
    || CAST(CAST(TRUNC(vf) AS BIGINT) AS VARCHAR(20)) || '|' || CAST(CAST(TRUNC(vd * 3) AS INT) AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_c, 10, 'varchar') AS VARCHAR(10));
  DROP TABLE IF EXISTS "#m";
END;
$$ LANGUAGE plpgsql;
