-- note: a procedure indexing its temporary table, called twice in one session
-- call: SET client_min_messages = warning;
-- call: CALL ob_proc_index(0);
-- call: CALL ob_proc_index(0);
-- result: 1
-- result: 1
CREATE PROCEDURE ob_proc_index @n INT OUTPUT AS
BEGIN
  CREATE TABLE #work (id INT, v INT)
  CREATE NONCLUSTERED INDEX ix_work_v ON #work (v) INCLUDE (id)
  INSERT INTO #work (id, v) VALUES (1, 10)
  SELECT @n = COUNT(*) FROM #work WHERE v = 10
END
