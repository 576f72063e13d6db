-- note: a query after SET ROWCOUNT 2 returns two rows, and a TOP 5 after it two as well; the TOP 1 keeps its own smaller limit
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_items;
-- fixture: CREATE TABLE rc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO rc_items VALUES (1, 'one'), (2, 'two'), (3, 'three'), (4, 'four');
-- call: BEGIN;
-- call: CALL rc_select_two(NULL, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: FETCH ALL FROM "<unnamed portal 3>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>|<unnamed portal 3>
-- result: 1|one
-- result: 2|two
-- result: 4
-- result: 3
-- result: 4
CREATE PROCEDURE rc_select_two AS
BEGIN
  SET NOCOUNT ON
  SET ROWCOUNT 2
  SELECT id, name FROM rc_items ORDER BY id
  SELECT TOP 5 id FROM rc_items ORDER BY id DESC
  SELECT TOP 1 id FROM rc_items ORDER BY id DESC
END
