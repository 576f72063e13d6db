-- note: an INSTEAD OF INSERT trigger's body runs once for each statement, a statement of no row too, over all its rows (@@ROWCOUNT at its start counts them): a three-row INSERT counts one batch, and the AFTER trigger below it fires as the body's own INSERT does, once with the three rows, not for the statements the INSTEAD OF trigger took
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS io_orders; DROP TABLE IF EXISTS io_load_stats;
-- call: INSERT INTO io_load_stats VALUES (0, 0, 0, 0);
-- call: INSERT INTO io_orders (id, qty) SELECT 4, 1 WHERE FALSE;
-- call: INSERT INTO io_orders (id, qty) VALUES (1, 5), (2, -3), (3, 7);
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM io_orders;
-- call: SELECT batches, after_runs, after_rows, first_count FROM io_load_stats;
-- result: 1:5,2:0,3:7
-- result: 2|2|3|3
CREATE TABLE dbo.io_orders (id INT, qty INT)
GO
CREATE TABLE dbo.io_load_stats (batches INT, after_runs INT, after_rows INT, first_count INT)
GO
CREATE TRIGGER dbo.io_orders_clamp ON dbo.io_orders INSTEAD OF INSERT AS
BEGIN
  DECLARE @n INT
  SET @n = @@ROWCOUNT
  SET NOCOUNT ON
  UPDATE dbo.io_load_stats SET first_count = @n
  INSERT INTO dbo.io_orders (id, qty) SELECT id, CASE WHEN qty < 0 THEN 0 ELSE qty END FROM inserted;
  UPDATE dbo.io_load_stats SET batches = batches + 1
END
GO
CREATE TRIGGER dbo.io_orders_count ON dbo.io_orders AFTER INSERT AS
BEGIN
  UPDATE dbo.io_load_stats SET after_runs = after_runs + 1, after_rows = after_rows + (SELECT COUNT(*) FROM inserted)
END
GO
