-- note: The classic loop: FETCH before the loop and at its end.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_loop @total INT OUTPUT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @id INT, @name VARCHAR(50)
  DECLARE c CURSOR LOCAL FAST_FORWARD FOR
    SELECT id, name FROM cur_items WHERE id > 0
  SET @total = 0
  OPEN c
  FETCH NEXT FROM c INTO @id, @name
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @total = @total + @id
    FETCH NEXT FROM c INTO @id, @name
  END
  CLOSE c
  DEALLOCATE c
END
GO
