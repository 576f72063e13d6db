-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
CREATE PROCEDURE pp_call_out @id INT AS
BEGIN
  DECLARE @t DECIMAL(10,2)
  EXEC pp_get_total @id, @t OUTPUT
  EXEC pp_get_total @id = @id, @total = @t OUTPUT
  EXECUTE dbo.pp_get_total @id, @t OUT
  PRINT 'Total: ' + CAST(@t AS VARCHAR(20))
END
GO
