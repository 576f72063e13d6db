-- note: A loop whose cursor is closed and freed in one statement.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_close AS
BEGIN
  DECLARE @id INT
  DECLARE c CURSOR FOR SELECT id FROM cur_items;
  OPEN c;
  FETCH NEXT FROM c INTO @id;
  WHILE (@@FETCH_STATUS = 0)
  BEGIN
    FETCH NEXT FROM c INTO @id;
  END;
  CLOSE c DEALLOCATE c
END
