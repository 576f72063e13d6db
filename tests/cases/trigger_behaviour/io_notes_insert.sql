-- note: INSTEAD OF INSERT on a table the script does not create inserts into that table itself, which does not fire the trigger again
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS io_notes; CREATE TABLE io_notes (id INT, body VARCHAR(20));
-- call: INSERT INTO io_notes (id, body) VALUES (1, 'x'), (2, NULL);
-- call: SELECT id, body FROM io_notes ORDER BY id;
-- result: 1|[x]
-- result: 2|[]
CREATE TRIGGER dbo.io_notes_insert ON dbo.io_notes INSTEAD OF INSERT AS
BEGIN
  INSERT INTO dbo.io_notes (id, body) SELECT id, '[' + ISNULL(body, '') + ']' FROM inserted
END
GO
