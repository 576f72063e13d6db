-- note: in an INSERT, DELETE trigger, deleted read by the last line (no ";") is an empty set with its alias on INSERT
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tb_moved, tb_moved_log;
-- fixture: CREATE TABLE tb_moved (id INT);
-- fixture: CREATE TABLE tb_moved_log (id INT);
-- call: INSERT INTO tb_moved VALUES (1), (2);
-- call: DELETE FROM tb_moved WHERE id = 1;
-- call: SELECT id FROM tb_moved_log;
-- result: -1
CREATE TRIGGER tb_moved_out ON tb_moved FOR INSERT, DELETE AS
  INSERT INTO tb_moved_log SELECT -id FROM deleted
