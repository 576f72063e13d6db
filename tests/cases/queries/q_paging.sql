-- note: OFFSET ... FETCH NEXT with counts that are expressions and variables stays one statement.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS q_paging_items;
-- fixture: CREATE TABLE q_paging_items (id INT PRIMARY KEY, name VARCHAR(10));
-- fixture: INSERT INTO q_paging_items VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e');
-- call: BEGIN;
-- call: CALL q_paging(2, 2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: CALL q_paging(3, 2, NULL);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 3|c
-- result: 4|d
-- result: <unnamed portal 2>
-- result: 5|e
CREATE PROCEDURE q_paging @page INT, @size INT AS
BEGIN
  SET NOCOUNT ON
  SELECT id, name FROM q_paging_items
  ORDER BY id
  OFFSET (@page - 1) * @size ROWS
  FETCH NEXT @size ROWS ONLY
END
