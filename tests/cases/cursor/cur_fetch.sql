-- note: Declarations with T-SQL options, OPEN and every FETCH orientation.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_fetch AS
BEGIN
  DECLARE @id INT, @name VARCHAR(50)
  DECLARE c CURSOR LOCAL FAST_FORWARD READ_ONLY FOR SELECT id, name FROM cur_items
  DECLARE s CURSOR LOCAL SCROLL STATIC FOR SELECT id FROM cur_items
  OPEN c
  FETCH NEXT FROM c INTO @id, @name
  FETCH c INTO @id, @name
  OPEN s
  FETCH FIRST FROM s INTO @id
  FETCH LAST FROM s INTO @id
  FETCH PRIOR FROM s INTO @id
  FETCH ABSOLUTE 2 FROM s INTO @id
  FETCH RELATIVE -1 FROM s INTO @id
  DEALLOCATE c
END
GO
