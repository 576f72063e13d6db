-- note: an INSTEAD OF INSERT trigger that writes the names in brackets; dropped by ad_drop_instead_of
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ad_io_notes; CREATE TABLE ad_io_notes (id INT, body VARCHAR(20));
-- call: INSERT INTO ad_io_notes (id, body) VALUES (1, 'x');
-- call: SELECT id, body FROM ad_io_notes;
-- result: 1|[x]
CREATE TRIGGER dbo.ad_io_notes_insert ON dbo.ad_io_notes INSTEAD OF INSERT AS
BEGIN
  INSERT INTO dbo.ad_io_notes (id, body) SELECT id, '[' + body + ']' FROM inserted
END
GO
