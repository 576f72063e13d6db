CREATE OR REPLACE PROCEDURE ai_avg ( INOUT vr VARCHAR(100) DEFAULT NULL) AS $$
DECLARE
  v_a INT;
  v_b INT;
  v_c INT;
  v_e INT;
BEGIN
  vr := CAST(vr AS VARCHAR(100));
  DROP TABLE IF EXISTS "#ai_q";
  CREATE TEMPORARY TABLE "#ai_q" (g INT, qty INT);
  INSERT INTO "#ai_q" (g, qty) VALUES (1, 1), (1, 2), (2, -1), (2, -2);
  SELECT trunc_for_int(AVG(qty)) INTO v_a FROM ai_qty WHERE g = 1;
  SELECT trunc_for_int(AVG(qty)) INTO v_b FROM ai_qty WHERE g = 2;
  SELECT TRUNC(AVG(qty))::INT INTO v_c FROM "#ai_q" WHERE g = 1;
  v_e := (SELECT TRUNC(AVG(qty))::INT FROM "#ai_q" WHERE g = 2);
  vr := CAST(pellador_fit_text(v_a, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_b, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_c, 10, 'varchar') AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_e, 10, 'varchar') AS VARCHAR(10));
  DROP TABLE IF EXISTS "#ai_q";
END;
$$ LANGUAGE plpgsql;
