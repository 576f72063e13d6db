-- note: a FETCH that finds no row leaves its INTO variables as they were: the last row's values are read after the loop, and a cursor with no row leaves the values set before it
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_kept_items, cur_kept_log;
-- fixture: CREATE TABLE cur_kept_items (id INT, name VARCHAR(20));
-- fixture: INSERT INTO cur_kept_items VALUES (1, 'one'), (2, 'two');
-- fixture: CREATE TABLE cur_kept_log (id INT, name VARCHAR(20), n INT, none_id INT);
-- call: CALL cur_fetch_kept(NULL);
-- call: SELECT id, name, n, none_id FROM cur_kept_log;
-- result: two
-- result: 2|two|2|-1
CREATE PROCEDURE cur_fetch_kept @last_name VARCHAR(20) OUTPUT AS
BEGIN
  DECLARE @id INT, @name VARCHAR(20), @n INT = 0, @none INT = -1
  DECLARE c CURSOR LOCAL FOR SELECT id, name FROM cur_kept_items ORDER BY id
  OPEN c
  FETCH NEXT FROM c INTO @id, @last_name
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @n = @n + 1
    SET @name = @last_name
    FETCH NEXT FROM c INTO @id, @last_name
  END
  CLOSE c
  DEALLOCATE c
  DECLARE e CURSOR LOCAL FOR SELECT id FROM cur_kept_items WHERE id > 10
  OPEN e
  FETCH NEXT FROM e INTO @none
  CLOSE e
  DEALLOCATE e
  INSERT INTO cur_kept_log VALUES (@id, @name, @n, @none)
END
