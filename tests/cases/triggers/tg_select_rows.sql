-- note: SELECTs that return rows from a trigger become comments: the INSERT that fires it succeeds (today "query has no destination for result data") and the trigger's other statements run
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_sel_items, tg_sel_log;
-- fixture: CREATE TABLE tg_sel_items (id INT);
-- fixture: CREATE TABLE tg_sel_log (n INT);
-- call: INSERT INTO tg_sel_items VALUES (1), (2);
-- call: SELECT (SELECT count(*) FROM tg_sel_items) || ':' || (SELECT string_agg(n::TEXT, ',') FROM tg_sel_log);
-- result: 2:2
CREATE TRIGGER tg_select_rows ON tg_sel_items AFTER INSERT AS
BEGIN
  SET NOCOUNT ON
  SELECT 'trigger invoked'
  INSERT INTO tg_sel_log (n) SELECT COUNT(*) FROM inserted
  IF EXISTS (SELECT 1 FROM inserted WHERE id > 1)
    SELECT id, 'added' AS what FROM inserted ORDER BY id
END
