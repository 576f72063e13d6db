-- note: a caller's #work table outlives a callee that creates its own of that name, as T-SQL scopes each to its call: the caller reads its own rows after the call, and no table is left.
-- needs: tt_nested_callee
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_nested_items;
-- fixture: CREATE TABLE tt_nested_items (id INT, grp INT);
-- fixture: INSERT INTO tt_nested_items VALUES (1, 1), (2, 1), (3, 2), (4, 2), (5, 2);
-- call: SET client_min_messages = warning;
-- call: CALL tt_nested_caller(NULL, NULL);
-- call: SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND (relname = '#work' OR relname LIKE 'pellador$%');
-- result: 3|1,2
-- result: 0
CREATE PROCEDURE tt_nested_caller @inner INT OUTPUT, @mine VARCHAR(20) OUTPUT AS
BEGIN
  CREATE TABLE #work (id INT)
  INSERT INTO #work SELECT id FROM tt_nested_items WHERE grp = 1
  EXEC tt_nested_callee 2, @inner OUTPUT
  SELECT @mine = STRING_AGG(CAST(id AS VARCHAR(5)), ',') WITHIN GROUP (ORDER BY id) FROM #work
END
GO
