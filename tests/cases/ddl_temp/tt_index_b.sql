-- note: the second procedure's ix_k, on #b, while #a and its index from tt_index_a still stand; then the index is dropped by its new name.
-- needs: tt_index_a
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_index_src;
-- fixture: CREATE TABLE tt_index_src (k INT);
-- fixture: INSERT INTO tt_index_src VALUES (1), (2), (3);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL tt_index_a(NULL);
-- call: CALL tt_index_b(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: <unnamed portal 2>
-- result: 3
-- result: 2|1
CREATE PROCEDURE tt_index_b AS
BEGIN
  SET NOCOUNT ON
  CREATE TABLE #b (k INT)
  CREATE INDEX ix_k ON #b (k)
  INSERT INTO #b (k) SELECT k FROM tt_index_src WHERE k > 1
  DROP INDEX ix_k ON #b
  CREATE INDEX ix_k ON #b (k)
  DROP INDEX #b.ix_k
  SELECT COUNT(*) AS n, MIN(k) - 1 AS m FROM #b
END
