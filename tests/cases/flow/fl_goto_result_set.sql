-- note: a GOTO that jumps over a result set's SELECT, whose last word stands right before the label (a column without alias before "done:", a table without alias before "finish:"): the label is no alias, the procedure loads, and the jump skips the rows (no result set and status 1 after @id 1, whose cursors come back NULL; the item in the second cursor and 0 after @id 2)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fl_gr_items;
-- fixture: CREATE TABLE fl_gr_items (id INT PRIMARY KEY, name VARCHAR(10));
-- fixture: INSERT INTO fl_gr_items VALUES (2, 'two');
-- call: BEGIN;
-- call: CALL fl_goto_result_set(1, 'skipped_rows', 'item_rows', 'last_rows', NULL);
-- call: CALL fl_goto_result_set(2, 'more_rows', 'found_rows', 'end_rows', NULL);
-- call: FETCH ALL FROM found_rows;
-- call: FETCH ALL FROM end_rows;
-- call: COMMIT;
-- result: |||1
-- result: more_rows|found_rows|end_rows|0
-- result: 2|two
-- result: after
CREATE PROCEDURE fl_goto_result_set @id INT AS
BEGIN
  SET NOCOUNT ON
  IF @id = 1 GOTO done
  SELECT 'before'
done:
  IF @id = 1 GOTO finish
  SELECT i.id, i.name FROM fl_gr_items i WHERE i.id = @id
  SELECT 'after' AS msg FROM fl_gr_items
finish: RETURN CASE WHEN @id = 1 THEN 1 ELSE 0 END
END
