-- note: an AFTER INSERT, UPDATE trigger counts the rows of inserted and deleted once per statement
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ts_items, ts_log;
-- fixture: CREATE TABLE ts_items (id INT, v INT);
-- fixture: CREATE TABLE ts_log (ins INT, del INT);
-- call: INSERT INTO ts_items VALUES (1, 10), (2, 20);
-- call: UPDATE ts_items SET v = v + 1;
-- call: SELECT ins, del FROM ts_log ORDER BY ins, del;
-- result: 2|0
-- result: 2|2
CREATE TRIGGER ts_count ON ts_items AFTER INSERT, UPDATE AS
BEGIN
  SET NOCOUNT ON;
  INSERT INTO ts_log (ins, del)
  SELECT (SELECT COUNT(*) FROM inserted), (SELECT COUNT(*) FROM deleted);
END
