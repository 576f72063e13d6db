-- note: INSTEAD OF DELETE on a table marks the rows deleted: the rows stay
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS io_docs;
-- needs: io_docs
-- call: INSERT INTO io_docs (id, title) VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: DELETE FROM io_docs WHERE id <= 2;
-- call: SELECT id, title, deleted FROM io_docs ORDER BY id;
-- result: 1|a|t
-- result: 2|b|t
-- result: 3|c|f
CREATE TRIGGER dbo.io_docs_soft_delete ON dbo.io_docs INSTEAD OF DELETE AS
BEGIN
  SET NOCOUNT ON
  UPDATE dbo.io_docs SET deleted = 1 WHERE id IN (SELECT id FROM deleted)
END
GO
