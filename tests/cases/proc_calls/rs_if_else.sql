-- note: the result sets of the branches of one IF ... ELSE IF ... ELSE share the first cursor, as T-SQL returns one
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: BEGIN;
-- call: CALL pc_pick(1, 'all_rows');
-- call: FETCH ALL FROM all_rows;
-- call: CALL pc_pick(0, 'one_row', 'count_row');
-- call: FETCH ALL FROM one_row;
-- call: FETCH ALL FROM count_row;
-- call: COMMIT;
-- result: all_rows|
-- result: 1|one
-- result: 2|two
-- result: 3|three
-- result: one_row|count_row
-- result: 1|one
-- result: 3
CREATE PROCEDURE pc_pick @all INT AS
BEGIN
  IF @all = 1
    SELECT id, name FROM pc_items ORDER BY id
  ELSE IF @all = 2
    SELECT id, name FROM pc_items WHERE id = 2
  ELSE
  BEGIN
    SELECT id, name FROM pc_items WHERE id = 1
    SELECT COUNT(*) FROM pc_items
  END
END
