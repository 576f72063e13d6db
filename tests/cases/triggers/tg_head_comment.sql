-- note: a comment in the head stays with the head, on a line of its own
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_head_comment_items;
-- fixture: CREATE TABLE tg_head_comment_items (id INT);
-- call: INSERT INTO tg_head_comment_items VALUES (1);
-- call: SELECT count(*) FROM tg_head_comment_items;
-- result: 1
CREATE TRIGGER tg_head_comment ON tg_head_comment_items
AFTER INSERT -- note
AS BEGIN SET NOCOUNT ON END