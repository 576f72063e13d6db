-- note: one INSTEAD OF trigger for UPDATE and DELETE on a view: inserted is empty when the row is deleted, and the view's row goes back as the statement's
-- fixture: SET client_min_messages = warning; DROP VIEW IF EXISTS io_items_view; DROP TABLE IF EXISTS io_items; CREATE TABLE io_items (id INT, label VARCHAR(20));
-- needs: io_items_view
-- call: INSERT INTO io_items (id, label) VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: UPDATE io_items_view SET label = 'z' WHERE id <= 2;
-- call: DELETE FROM io_items_view WHERE id = 2;
-- call: SELECT id, label FROM io_items ORDER BY id;
-- result: 1|z!
-- result: 3|c
CREATE TRIGGER dbo.io_items_view_change ON dbo.io_items_view INSTEAD OF UPDATE, DELETE AS
BEGIN
  SET NOCOUNT ON
  UPDATE t SET label = i.label + '!' FROM dbo.io_items t JOIN inserted i ON i.id = t.id
  DELETE FROM dbo.io_items
  WHERE id IN (SELECT d.id FROM deleted d WHERE NOT EXISTS (SELECT 1 FROM inserted i WHERE i.id = d.id))
END
GO
