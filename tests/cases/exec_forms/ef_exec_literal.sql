-- note: EXEC ('...') runs its T-SQL converted: the temporary table's name and ISNULL as the routine's own statements write them, two statements in one text
-- call: SET client_min_messages = warning;
-- call: CALL ef_exec_literal(NULL, NULL);
-- result: 3|117
CREATE PROCEDURE ef_exec_literal @left INT OUTPUT, @total INT OUTPUT AS
BEGIN
  CREATE TABLE #work (id INT, qty INT)
  INSERT INTO #work (id, qty) VALUES (1, NULL), (5, 20), (10, 1), (11, 7), (12, 9)
  EXEC ('DELETE FROM #work WHERE id > 10')
  EXEC ('UPDATE [#work] SET qty = ISNULL(qty, 0) + 100 WHERE id = 1')
  EXECUTE ('INSERT INTO #work (id, qty) VALUES (2, 3); DELETE FROM #work WHERE id = 5')
  SELECT @left = COUNT(*), @total = SUM(qty + id) FROM #work
END
