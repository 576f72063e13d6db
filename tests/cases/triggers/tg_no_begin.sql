-- note: a body without BEGIN gets BEGIN and END; FOR is AFTER
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_no_begin_items;
-- fixture: CREATE TABLE tg_no_begin_items (id INT);
-- call: INSERT INTO tg_no_begin_items VALUES (1), (2);
-- call: SELECT count(*) FROM tg_no_begin_items;
-- result: 2
CREATE TRIGGER tg_no_begin ON tg_no_begin_items FOR INSERT AS
  SET NOCOUNT ON
GO
