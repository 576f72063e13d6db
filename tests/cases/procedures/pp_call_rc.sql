-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
CREATE PROCEDURE pp_call_rc AS
BEGIN
  DECLARE @rc INT
  EXEC @rc = pp_cursor_loop
  EXEC pp_cursor_loop
END
