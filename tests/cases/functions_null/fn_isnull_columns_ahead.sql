-- note: columns of a select list take their types from the FROM ahead of them, each from its own query: a sub-query's FROM for its columns, the outer FROM for the others, the next statement's FROM for its own. AVG of an INT column stays whole (1), of a FLOAT one not (1.5); ISNULL of a DATE column gives the day of its DATETIME default (0 seconds after midnight), of a DATETIME column its time too (86399).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_isca_out;
-- fixture: CREATE TABLE fn_isca_out (k TEXT, v TEXT);
-- call: SET client_min_messages = warning;
-- call: CALL fn_isnull_columns_ahead();
-- call: SELECT string_agg(k || '=' || COALESCE(v, 'null'), ' ' ORDER BY k) FROM fn_isca_out;
-- result: cte=1 float=1.5 float_d=86399 float_sub=1 int=1 int_d=0 int_sub=1.5
CREATE PROCEDURE fn_isnull_columns_ahead AS
BEGIN
  DECLARE @dt DATETIME = '2024-01-31 23:59:59'
  CREATE TABLE #fn_ints (k INT, n INT, d DATE)
  CREATE TABLE #fn_floats (k INT, n FLOAT, d DATETIME)
  INSERT INTO #fn_ints VALUES (1, 1, NULL), (2, 2, NULL)
  INSERT INTO #fn_floats VALUES (1, 1, NULL), (2, 2, NULL)
  DELETE FROM fn_isca_out
  INSERT INTO fn_isca_out (k, v) SELECT 'int', AVG(n) FROM #fn_ints
  INSERT INTO fn_isca_out (k, v) SELECT 'int_sub', (SELECT AVG(n) FROM #fn_floats) FROM #fn_ints WHERE k = 1
  INSERT INTO fn_isca_out (k, v) SELECT 'int_d', DATEDIFF(SECOND, '2024-01-31', MAX(ISNULL(d, @dt))) FROM #fn_ints
  INSERT INTO fn_isca_out (k, v) SELECT 'float', AVG(n) FROM #fn_floats
  INSERT INTO fn_isca_out (k, v) SELECT 'float_sub', (SELECT AVG(n) FROM #fn_ints) FROM #fn_floats WHERE k = 1
  INSERT INTO fn_isca_out (k, v) SELECT 'float_d', DATEDIFF(SECOND, '2024-01-31', MAX(ISNULL(d, @dt))) FROM #fn_floats
  ;WITH c AS (SELECT AVG(n) AS a FROM #fn_ints)
  INSERT INTO fn_isca_out (k, v) SELECT 'cte', a FROM c
END
