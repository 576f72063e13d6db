-- note: a procedure that returns rows, called from rs_outer
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: BEGIN;
-- call: CALL pc_inner_rows(cur => 'inner_rows');
-- call: FETCH ALL FROM inner_rows;
-- call: COMMIT;
-- result: inner_rows
-- result: 2|two
-- result: 3|three
CREATE PROCEDURE pc_inner_rows @min INT = 2 AS
BEGIN
  SELECT id, name FROM pc_items WHERE id >= @min ORDER BY id
END
