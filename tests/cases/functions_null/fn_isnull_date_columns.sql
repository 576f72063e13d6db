-- note: ISNULL of a DATE column of a table the routine creates keeps the DATE: a DATETIME column's default at 23:59:59 gives its day, in the select list (before FROM) and in WHERE; GETDATE() gives today.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_isdc_out;
-- fixture: CREATE TABLE fn_isdc_out (k TEXT, v TEXT);
-- call: SET client_min_messages = warning;
-- call: CALL fn_isnull_date_columns();
-- call: SELECT string_agg(k || '=' || COALESCE(v, 'null'), ' ' ORDER BY k) FROM fn_isdc_out;
-- result: list1=2024-01-31 list2=2024-02-29 today=1 where=1
CREATE PROCEDURE fn_isnull_date_columns AS
BEGIN
  DECLARE @n INT
  CREATE TABLE #fn_rows (id INT, d DATE, dt DATETIME)
  INSERT INTO #fn_rows VALUES (1, NULL, '2024-01-31 23:59:59'), (2, '2024-02-29', '2024-03-01 08:00:00')
  DELETE FROM fn_isdc_out
  INSERT INTO fn_isdc_out (k, v) SELECT 'list' + CAST(id AS VARCHAR(5)), ISNULL(d, dt) FROM #fn_rows
  SELECT @n = COUNT(*) FROM #fn_rows WHERE ISNULL(d, dt) = '2024-01-31'
  INSERT INTO fn_isdc_out VALUES ('where', @n)
  SELECT @n = COUNT(*) FROM #fn_rows WHERE id = 1 AND ISNULL(d, GETDATE()) = CAST(GETDATE() AS DATE)
  INSERT INTO fn_isdc_out VALUES ('today', @n)
END
