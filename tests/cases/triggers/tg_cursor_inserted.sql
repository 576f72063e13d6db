-- note: a cursor over inserted, joined to deleted by aliases, in a trigger for INSERT, UPDATE and DELETE reads the statement's rows in each event (an event's missing table an empty set under its alias); in an INSTEAD OF trigger a cursor over inserted reads the rows the statement gave
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_ci_items, tg_ci_orders, tg_ci_log CASCADE;
-- fixture: CREATE TABLE tg_ci_items (id INT, qty INT); CREATE TABLE tg_ci_orders (id INT, qty INT); CREATE TABLE tg_ci_log (id INT, what VARCHAR(10));
-- call: INSERT INTO tg_ci_items VALUES (1, 5), (2, 7);
-- call: UPDATE tg_ci_items SET qty = qty + 1 WHERE id = 2;
-- call: DELETE FROM tg_ci_items WHERE id = 1;
-- call: INSERT INTO tg_ci_orders VALUES (7, 3), (8, 4);
-- call: SELECT string_agg(what || ':' || id, ',' ORDER BY what, id) FROM tg_ci_log;
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM tg_ci_orders;
-- result: D:1,I:1,I:2,O:7,O:8,U:2
-- result: 7:30,8:40
CREATE TRIGGER dbo.tg_ci_audit ON dbo.tg_ci_items FOR INSERT, UPDATE, DELETE AS
BEGIN
  SET NOCOUNT ON
  DECLARE @id INT, @old INT
  DECLARE c CURSOR LOCAL FAST_FORWARD FOR
    SELECT i.id, d.id FROM inserted i LEFT JOIN deleted d ON d.id = i.id
    UNION ALL
    SELECT d.id, d.id FROM deleted d WHERE NOT EXISTS (SELECT 1 FROM inserted i WHERE i.id = d.id)
  OPEN c
  FETCH NEXT FROM c INTO @id, @old
  WHILE @@FETCH_STATUS = 0
  BEGIN
    INSERT INTO dbo.tg_ci_log (id, what)
    VALUES (@id, CASE WHEN @old IS NULL THEN 'I' WHEN NOT EXISTS (SELECT 1 FROM inserted) THEN 'D' ELSE 'U' END)
    FETCH NEXT FROM c INTO @id, @old
  END
  CLOSE c
  DEALLOCATE c
END
GO
CREATE TRIGGER dbo.tg_ci_orders_in ON dbo.tg_ci_orders INSTEAD OF INSERT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @id INT, @qty INT
  DECLARE c CURSOR FOR SELECT id, qty FROM inserted ORDER BY id
  OPEN c
  FETCH NEXT FROM c INTO @id, @qty
  WHILE @@FETCH_STATUS = 0
  BEGIN
    INSERT INTO dbo.tg_ci_orders (id, qty) VALUES (@id, @qty * 10)
    INSERT INTO dbo.tg_ci_log (id, what) VALUES (@id, 'O')
    FETCH NEXT FROM c INTO @id, @qty
  END
  CLOSE c
  DEALLOCATE c
END
