-- note: DROP TABLE #batch after a result set that reads #batch: the table is gone for what follows (OBJECT_ID finds none, CREATE makes a new, empty one, so the count is 1, not 4), while the result set keeps its three rows; the same for IF OBJECT_ID(...) IS NOT NULL DROP TABLE, and for two calls in one transaction.
-- fixture: SET client_min_messages = warning;
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL tt_drop_after_result('b1', 'b2', 'b3');
-- call: CALL tt_drop_after_result('c1', 'c2', 'c3');
-- call: FETCH ALL FROM b1;
-- call: FETCH ALL FROM b2;
-- call: FETCH ALL FROM b3;
-- call: FETCH ALL FROM c1;
-- call: FETCH ALL FROM c2;
-- call: COMMIT;
-- result: b1|b2|b3
-- result: c1|c2|c3
-- result: 1
-- result: 2
-- result: 3
-- result: 1
-- result: gone
-- result: 1
-- result: 2
-- result: 3
-- result: 1
CREATE PROCEDURE tt_drop_after_result AS
BEGIN
  CREATE TABLE #batch (id INT)
  INSERT INTO #batch VALUES (1), (2), (3)
  SELECT id FROM #batch ORDER BY id
  DROP TABLE #batch
  IF OBJECT_ID('tempdb..#batch') IS NULL CREATE TABLE #batch (id INT)
  INSERT INTO #batch VALUES (9)
  SELECT COUNT(*) AS n FROM #batch
  IF OBJECT_ID('tempdb..#batch') IS NOT NULL DROP TABLE #batch
  SELECT CASE WHEN OBJECT_ID('tempdb..#batch') IS NULL THEN 'gone' ELSE 'kept' END AS state
END
