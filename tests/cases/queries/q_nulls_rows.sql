-- note: rows ordered by a column with NULLs come in SQL Server's order through a cursor loop, a result set with OFFSET ... FETCH and INSERT ... SELECT TOP
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS q_nr_items; CREATE TABLE q_nr_items (id INT PRIMARY KEY, name VARCHAR(10), code INT);
-- fixture: INSERT INTO q_nr_items VALUES (1, 'a', 20), (2, 'b', NULL), (3, 'c', 10), (4, 'd', NULL);
-- fixture: DROP TABLE IF EXISTS q_nr_picked; CREATE TABLE q_nr_picked (id INT);
-- call: BEGIN;
-- call: CALL q_nulls_rows(1, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM q_nr_picked;
-- result: b,d,c,a|<unnamed portal 2>
-- result: 3|c
-- result: 2|b
-- result: 1,3
CREATE PROCEDURE q_nulls_rows @skip INT, @list VARCHAR(50) OUTPUT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @name VARCHAR(10)
  SET @list = ''
  DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT name FROM q_nr_items ORDER BY code, id
  OPEN c
  FETCH NEXT FROM c INTO @name
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @list = @list + CASE WHEN @list = '' THEN '' ELSE ',' END + @name
    FETCH NEXT FROM c INTO @name
  END
  CLOSE c
  DEALLOCATE c
  DELETE FROM q_nr_picked
  INSERT INTO q_nr_picked (id) SELECT TOP 2 id FROM q_nr_items ORDER BY code DESC
  SELECT id, name FROM q_nr_items ORDER BY code DESC, id OFFSET @skip ROWS FETCH NEXT 2 ROWS ONLY
END
