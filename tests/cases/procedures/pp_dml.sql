-- note: INSERT, UPDATE, DELETE and TRUNCATE.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
CREATE PROCEDURE pp_dml @id INT, @name VARCHAR(50) AS
BEGIN
  INSERT INTO pp_items (id, name, qty, price) VALUES (@id, @name, 1, 2.5)
  INSERT pp_log (msg) VALUES ('added')
  UPDATE pp_items SET qty = qty + 1 WHERE id = @id
  DELETE FROM dbo.pp_items WHERE id = @id
  DELETE pp_log WHERE msg = 'x'
  DELETE FROM pp_log FROM pp_log JOIN pp_items ON pp_items.name = pp_log.msg WHERE pp_items.qty = 0
  TRUNCATE TABLE pp_log
END
GO
