-- note: a query after WITH opens its cursor before WITH; cursors the caller names keep their names
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_items;
-- fixture: CREATE TABLE rs_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rs_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: BEGIN;
-- call: CALL rs_with_named('first_rows');
-- call: FETCH ALL FROM first_rows;
-- call: COMMIT;
-- result: first_rows
-- result: 1|one
-- result: 2|two
CREATE PROCEDURE rs_with_named AS
BEGIN
  IF EXISTS (SELECT 1 FROM rs_items)
  BEGIN
    WITH small AS (SELECT id, name FROM rs_items WHERE id < 3)
    SELECT id, name FROM small ORDER BY id
  END
END
