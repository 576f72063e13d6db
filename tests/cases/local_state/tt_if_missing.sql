-- note: a temporary table created when missing is dropped at the procedure's end: each call counts 1 row.
-- call: SET client_min_messages = warning;
-- call: CALL lv_if_missing(0);
-- call: CALL lv_if_missing(0);
-- result: 1
-- result: 1
CREATE PROCEDURE lv_if_missing @n INT OUTPUT AS
BEGIN
  IF OBJECT_ID('tempdb..#t') IS NULL
    CREATE TABLE #t (id INT)
  INSERT INTO #t VALUES (1)
  SELECT @n = COUNT(*) FROM #t
  IF @n > 5 RETURN
END
