-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS cur_items (id INT, name VARCHAR(50));
CREATE PROCEDURE cur_iso @n INT AS
BEGIN
  DECLARE @id INT
  DECLARE c INSENSITIVE SCROLL CURSOR FOR SELECT id FROM cur_items WHERE id > @n
  OPEN c;
  FETCH ABSOLUTE @n FROM c INTO @id;
  DEALLOCATE GLOBAL c;
END;
