-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
CREATE PROCEDURE pp_cursor_plain AS
BEGIN
  DECLARE @q INT
  DECLARE c CURSOR FOR SELECT qty FROM pp_items
  OPEN c
  FETCH c INTO @q
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @q = @q + 1
    FETCH c INTO @q
  END
  CLOSE c
  DEALLOCATE c
END
