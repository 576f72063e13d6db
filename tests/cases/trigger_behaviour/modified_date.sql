-- note: an AFTER UPDATE trigger that updates its own table does not fire itself again: the date and the count are set once
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tb_docs;
-- fixture: CREATE TABLE tb_docs (id INT, title VARCHAR(20), modified TIMESTAMP, edits INT DEFAULT 0);
-- call: INSERT INTO tb_docs (id, title) VALUES (1, 'a'), (2, 'b');
-- call: UPDATE tb_docs SET title = 'c' WHERE id = 1;
-- call: SELECT id, title, modified IS NOT NULL, edits FROM tb_docs ORDER BY id;
-- result: 1|c|t|1
-- result: 2|b|f|0
CREATE TRIGGER tb_docs_modified ON tb_docs AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  UPDATE d SET modified = GETDATE(), edits = d.edits + 1
  FROM tb_docs d JOIN inserted i ON i.id = d.id
END
