-- note: the rows of a procedure it EXECs come back where the EXEC stands, ahead of the caller's own query after it and behind its query before it; a caller passed by position takes them in that order (the call's first cursor is the callee's)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- needs: rs_inner
-- call: BEGIN;
-- call: CALL pc_exec_first(3, 'category_rows', 'link_rows', 'last_rows');
-- call: FETCH ALL FROM category_rows;
-- call: FETCH ALL FROM link_rows;
-- call: FETCH ALL FROM last_rows;
-- call: COMMIT;
-- result: category_rows|link_rows|last_rows
-- result: 3|three
-- result: links
-- result: 1|one
-- result: 2|two
-- result: 3|three
CREATE PROCEDURE pc_exec_first @min INT AS
BEGIN
  SET NOCOUNT ON
  EXEC pc_inner_rows @min
  SELECT 'links' AS msg
  EXEC pc_inner_rows @min = 1
END
