CREATE OR REPLACE PROCEDURE fn_isnull_columns_ahead() AS $$
  DECLARE v_dt TIMESTAMP(3) = '2024-01-31 23:59:59';
BEGIN
  DROP TABLE IF EXISTS "#fn_ints";
  CREATE TEMPORARY TABLE "#fn_ints" (k INT, n INT, d DATE);
  DROP TABLE IF EXISTS "#fn_floats";
  CREATE TEMPORARY TABLE "#fn_floats" (k INT, n DOUBLE PRECISION, d TIMESTAMP(3));
  INSERT INTO "#fn_ints" VALUES (1, 1, NULL), (2, 2, NULL);
  INSERT INTO "#fn_floats" VALUES (1, 1, NULL), (2, 2, NULL);
  DELETE FROM fn_isca_out;
  INSERT INTO fn_isca_out (k, v) SELECT 'int', TRUNC(AVG(n))::INT FROM "#fn_ints";
  INSERT INTO fn_isca_out (k, v) SELECT 'int_sub', (SELECT AVG(n) FROM "#fn_floats") FROM "#fn_ints" WHERE k = 1;
  INSERT INTO fn_isca_out (k, v) SELECT 'int_d', DATEDIFF_SECOND( CAST('2024-01-31' AS TIMESTAMP), MAX(COALESCE(d, CAST(v_dt AS DATE)))) FROM "#fn_ints";
  INSERT INTO fn_isca_out (k, v) SELECT 'float', AVG(n) FROM "#fn_floats";
  INSERT INTO fn_isca_out (k, v) SELECT 'float_sub', (SELECT TRUNC(AVG(n))::INT FROM "#fn_ints") FROM "#fn_floats" WHERE k = 1;
  INSERT INTO fn_isca_out (k, v) SELECT 'float_d', DATEDIFF_SECOND( CAST('2024-01-31' AS TIMESTAMP), MAX(COALESCE(d, v_dt))) FROM "#fn_floats"
  ;WITH c AS (SELECT TRUNC(AVG(n))::INT AS a FROM "#fn_ints")
  INSERT INTO fn_isca_out (k, v) SELECT 'cte', a FROM c;
  DROP TABLE IF EXISTS "#fn_ints";
  DROP TABLE IF EXISTS "#fn_floats";
END;
$$ LANGUAGE plpgsql;
