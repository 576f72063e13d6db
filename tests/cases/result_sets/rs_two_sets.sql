-- note: each query that returns rows opens a cursor parameter; the caller fetches them in its transaction
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_items;
-- fixture: CREATE TABLE rs_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rs_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: BEGIN;
-- call: CALL rs_two_sets(2, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 2|two
-- result: 3|three
-- result: 3
CREATE PROCEDURE rs_two_sets @min INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @n INT
  SELECT @n = COUNT(*) FROM rs_items
  SELECT id, name FROM rs_items WHERE id >= @min ORDER BY id
  SELECT @n AS total
END
