-- note: a result set that reads the procedure's own #temp table: two calls in one transaction each return their own rows, and the first call's rows stay readable after the second call; the table set aside keeps its indexes out of the way of the next call's; once the transaction ends, a later call leaves one #items table, not the one set aside too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_tt_items;
-- fixture: CREATE TABLE rs_tt_items (id INT PRIMARY KEY, grp INT, name VARCHAR(20));
-- fixture: INSERT INTO rs_tt_items VALUES (1, 1, 'one'), (2, 2, 'two'), (3, 2, 'three');
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_temp_twice(1, NULL);
-- call: CALL rs_temp_twice(2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- call: CALL rs_temp_twice(1, NULL);
-- call: SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND relkind = 'r' AND relname LIKE '#items%';
-- result: <unnamed portal 1>
-- result: <unnamed portal 2>
-- result: 1|one
-- result: 2|two
-- result: 3|three
-- result: <unnamed portal 3>
-- result: 1
CREATE PROCEDURE rs_temp_twice @grp INT AS
BEGIN
  SET NOCOUNT ON
  CREATE TABLE #items (id INT PRIMARY KEY, name VARCHAR(20))
  CREATE INDEX ix_name ON #items (name)
  INSERT INTO #items (id, name) SELECT id, name FROM rs_tt_items WHERE grp = @grp
  SELECT id, name FROM #items ORDER BY id
END
