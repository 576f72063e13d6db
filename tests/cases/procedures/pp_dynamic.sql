-- note: Dynamic SQL.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
CREATE PROCEDURE pp_dynamic @table VARCHAR(50) AS
BEGIN
  DECLARE @sql VARCHAR(200)
  SET @sql = 'DELETE FROM ' + @table
  EXEC (@sql)
  EXECUTE sp_executesql @sql
END
GO
