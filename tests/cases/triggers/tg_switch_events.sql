-- note: DISABLE TRIGGER of a trigger for INSERT, UPDATE and DELETE that reads inserted and deleted (one trigger per event in the output) switches each of them; ENABLE switches them back: only the statements outside the switched span are logged
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_se_items, tg_se_log CASCADE;
-- fixture: CREATE TABLE tg_se_items (id INT, qty INT); CREATE TABLE tg_se_log (id INT, what VARCHAR(10));
-- call: CALL tg_se_switch();
-- call: SELECT string_agg(what || ':' || id, ',' ORDER BY what, id) FROM tg_se_log;
-- result: D:2,I:1,I:1,U:2
CREATE TRIGGER dbo.tg_se_audit ON dbo.tg_se_items FOR INSERT, UPDATE, DELETE AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO dbo.tg_se_log (id, what)
  SELECT COALESCE(i.id, d.id), CASE WHEN d.id IS NULL THEN 'I' WHEN i.id IS NULL THEN 'D' ELSE 'U' END
  FROM inserted i FULL JOIN deleted d ON d.id = i.id
END
GO
CREATE PROCEDURE dbo.tg_se_switch AS
BEGIN
  INSERT INTO dbo.tg_se_items VALUES (1, 1)
  DISABLE TRIGGER dbo.tg_se_audit ON dbo.tg_se_items
  INSERT INTO dbo.tg_se_items VALUES (2, 1)
  UPDATE dbo.tg_se_items SET qty = 2 WHERE id = 2
  DELETE FROM dbo.tg_se_items WHERE id = 1
  ENABLE TRIGGER tg_se_audit ON tg_se_items
  UPDATE dbo.tg_se_items SET qty = 3
  DELETE FROM dbo.tg_se_items WHERE id = 2
  INSERT INTO dbo.tg_se_items VALUES (1, 1)
END
