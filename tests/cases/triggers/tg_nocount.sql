-- note: events joined with OR; an AFTER trigger's function returns NULL, so the rows stay; the GO after it becomes a blank
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_nocount_items;
-- fixture: CREATE TABLE tg_nocount_items (id INT);
-- call: INSERT INTO tg_nocount_items VALUES (1), (2);
-- call: UPDATE tg_nocount_items SET id = id + 10;
-- call: SELECT id FROM tg_nocount_items ORDER BY id;
-- result: 11
-- result: 12
CREATE TRIGGER tg_nocount ON tg_nocount_items AFTER INSERT, UPDATE AS
BEGIN
  SET NOCOUNT ON;
END
GO
