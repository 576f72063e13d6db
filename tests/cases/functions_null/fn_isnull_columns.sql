-- note: ISNULL of a column of a table the routine creates has the column's type: a VARCHAR(1) column's default 'none' is n, an INT column's 2.5 is 2, in the select list (before FROM) and in WHERE
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_isc_out;
-- fixture: CREATE TABLE fn_isc_out (k TEXT, v TEXT);
-- call: SET client_min_messages = warning;
-- call: CALL fn_isnull_columns();
-- call: SELECT string_agg(k || '=' || COALESCE(v, 'null'), ' ' ORDER BY k) FROM fn_isc_out;
-- result: initial=n qty=2 where=1
CREATE PROCEDURE fn_isnull_columns AS
BEGIN
  DECLARE @n INT
  CREATE TABLE #fn_people (id INT, initial VARCHAR(1), qty INT)
  INSERT INTO #fn_people VALUES (1, NULL, NULL)
  DELETE FROM fn_isc_out
  INSERT INTO fn_isc_out (k, v) SELECT 'initial', ISNULL(initial, 'none') FROM #fn_people
  INSERT INTO fn_isc_out (k, v) SELECT 'qty', ISNULL(qty, 2.5) FROM #fn_people
  SELECT @n = COUNT(*) FROM #fn_people WHERE ISNULL(initial, 'none') = 'n' AND ISNULL(qty, 2.5) = 2
  INSERT INTO fn_isc_out VALUES ('where', @n)
END
