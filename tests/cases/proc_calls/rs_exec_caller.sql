-- note: a caller that returns a row of its own, then passes on a procedure's result sets whose EXEC comes first in it: by name, each to the cursor of its place, so the client gets the head, the callee's callee's rows, then the links
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- needs: rs_inner rs_exec_first
-- call: BEGIN;
-- call: CALL pc_exec_caller('head_rows', 'category_rows', 'link_rows', 'last_rows');
-- call: FETCH ALL FROM head_rows;
-- call: FETCH ALL FROM category_rows;
-- call: FETCH ALL FROM link_rows;
-- call: COMMIT;
-- result: head_rows|category_rows|link_rows|last_rows
-- result: head
-- result: 2|two
-- result: 3|three
-- result: links
CREATE PROCEDURE pc_exec_caller AS
BEGIN
  SET NOCOUNT ON
  SELECT 'head' AS msg
  EXEC pc_exec_first 2
END
