-- note: the callee of tt_nested_caller, which creates its own #work table of the caller's name; called alone it leaves none.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tt_nested_items;
-- fixture: CREATE TABLE tt_nested_items (id INT, grp INT);
-- fixture: INSERT INTO tt_nested_items VALUES (1, 1), (2, 1), (3, 2), (4, 2), (5, 2);
-- call: SET client_min_messages = warning;
-- call: CALL tt_nested_callee(2, NULL);
-- call: SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND relname = '#work';
-- result: 3
-- result: 0
CREATE PROCEDURE tt_nested_callee @grp INT, @n INT OUTPUT AS
BEGIN
  CREATE TABLE #work (id INT)
  INSERT INTO #work SELECT id FROM tt_nested_items WHERE grp = @grp
  SELECT @n = COUNT(*) FROM #work
  IF @n = 0 RETURN
  SELECT @n = @n * 1
END
GO
