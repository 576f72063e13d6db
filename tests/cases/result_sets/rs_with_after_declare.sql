-- note: ";WITH" right after a DECLARE without ";": the declaration section ends before the result set's cursor opens; the query reads the variable's value.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_wad_items;
-- fixture: CREATE TABLE rs_wad_items (id INT, name VARCHAR(20)); INSERT INTO rs_wad_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: BEGIN;
-- call: CALL rs_with_after_declare('first_rows');
-- call: FETCH ALL FROM first_rows;
-- call: COMMIT;
-- result: first_rows
-- result: 2|two
-- result: 3|three
CREATE PROCEDURE rs_with_after_declare AS
BEGIN
  DECLARE @from INT = 2
  ;WITH later AS (SELECT id, name FROM rs_wad_items WHERE id >= @from)
  SELECT id, name FROM later ORDER BY id
END
