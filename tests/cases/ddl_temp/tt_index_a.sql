-- note: an index on a temporary table is named after the table too: ix_k on #a and ix_k on #b live in one schema.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_index_src;
-- fixture: CREATE TABLE tt_index_src (k INT);
-- fixture: INSERT INTO tt_index_src VALUES (1), (2), (3);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL tt_index_a(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 3
CREATE PROCEDURE tt_index_a AS
BEGIN
  SET NOCOUNT ON
  CREATE TABLE #a (k INT)
  CREATE INDEX ix_k ON #a (k)
  INSERT INTO #a (k) SELECT k FROM tt_index_src
  SELECT COUNT(*) AS n FROM #a
END
