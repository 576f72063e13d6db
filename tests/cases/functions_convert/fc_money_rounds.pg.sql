CREATE OR REPLACE PROCEDURE fc_money_rounds ( vfee NUMERIC(19,4), vprice NUMERIC(10,4), INOUT vr VARCHAR(100) DEFAULT NULL) AS $$
DECLARE
  v_m NUMERIC(19,4);
  v_neg NUMERIC(19,4);
  v_d DECIMAL(5, 2);
  v_i INT;
  v_c INT;
  select_row RECORD;
BEGIN
  vfee := CAST(vfee AS NUMERIC(19,4));
  vprice := CAST(vprice AS NUMERIC(10,4));
  vr := CAST(vr AS VARCHAR(100));
  DROP TABLE IF EXISTS "#roles";
  CREATE TEMPORARY TABLE "#roles" (id INT, fee NUMERIC(19,4));
  INSERT INTO "#roles" (id, fee) VALUES (1, 19.95);
  v_m := 2.5; v_neg := -0.75; v_d := 0.75;
  v_i := vfee;
  FOR select_row IN SELECT CAST(fee AS INT) AS c1 FROM "#roles" WHERE id = 1 LOOP v_c := select_row.c1; END LOOP;
  vr := CAST(CAST(vfee AS INT) AS VARCHAR(5)) || ';' || CAST(CAST(vprice AS SMALLINT) AS VARCHAR(5)) || ';'
    || CAST(CAST(v_m AS BIGINT) AS VARCHAR(5)) || ';' || CAST(CAST(v_neg AS INT) AS VARCHAR(5)) || ';'
    || CAST(pellador_fit_text(v_i, 5, 'varchar') AS VARCHAR(5)) || ';' || CAST(pellador_fit_text(v_c, 5, 'varchar') AS VARCHAR(5)) || ';' || CAST(CAST(TRUNC(v_d) AS INT) AS VARCHAR(5));
  DROP TABLE IF EXISTS "#roles";
END;
$$ LANGUAGE plpgsql;
