-- note: an INSERT, DELETE trigger reading both tables: each event reads the table it lacks as an empty set
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ts_rows, ts_moves;
-- fixture: CREATE TABLE ts_rows (id INT);
-- fixture: CREATE TABLE ts_moves (added INT, removed INT);
-- call: INSERT INTO ts_rows VALUES (1), (2), (3);
-- call: DELETE FROM ts_rows WHERE id < 3;
-- call: SELECT added, removed FROM ts_moves ORDER BY added, removed;
-- result: 0|2
-- result: 3|0
CREATE TRIGGER ts_moved ON ts_rows FOR INSERT, DELETE AS
  INSERT INTO ts_moves (added, removed)
  SELECT (SELECT COUNT(*) FROM inserted i), (SELECT COUNT(*) FROM deleted)
