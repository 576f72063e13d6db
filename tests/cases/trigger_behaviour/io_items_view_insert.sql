-- note: INSTEAD OF INSERT on a view writes the base table with a changed value, for each row of a multi-row INSERT; the view's own rows are not written
-- fixture: SET client_min_messages = warning; DROP VIEW IF EXISTS io_items_view; DROP TABLE IF EXISTS io_items; CREATE TABLE io_items (id INT, label VARCHAR(20));
-- needs: io_items_view
-- call: INSERT INTO io_items_view (id, label) VALUES (1, 'one'), (2, ' two ');
-- call: SELECT id, label FROM io_items ORDER BY id;
-- result: 1|ONE
-- result: 2|TWO
CREATE TRIGGER dbo.io_items_view_insert ON dbo.io_items_view INSTEAD OF INSERT AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO dbo.io_items (id, label)
  SELECT i.id, UPPER(LTRIM(RTRIM(i.label))) FROM inserted i
END
GO
