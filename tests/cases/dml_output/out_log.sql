-- note: OUTPUT ... INTO a log table from INSERT, UPDATE and DELETE, also with joined tables.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_item, out_flag, out_log;
-- fixture: CREATE TABLE out_item (id INT, qty INT);
-- fixture: CREATE TABLE out_flag (id INT, hold INT);
-- fixture: CREATE TABLE out_log (act VARCHAR(10), id INT, qty INT);
-- fixture: INSERT INTO out_flag VALUES (1, 1), (3, 0);
-- call: CALL out_log_run(1, 5);
-- call: SELECT act || ' ' || id || ' ' || qty FROM out_log ORDER BY act, id;
-- call: SELECT count(*) FROM out_item;
-- result: delete 2 10
-- result: drop 3 0
-- result: hold 1 60
-- result: insert 1 5
-- result: insert 2 10
-- result: insert 3 0
-- result: update 1 6
-- result: 1
CREATE PROCEDURE out_log_run @id INT, @qty INT AS
BEGIN
  INSERT INTO out_item (id, qty)
    OUTPUT 'insert', inserted.id, inserted.qty INTO out_log (act, id, qty)
    VALUES (@id, @qty), (@id + 1, @qty * 2), (@id + 2, 0)
  UPDATE out_item SET qty = qty + 1
    OUTPUT 'update', inserted.id, inserted.qty INTO out_log
    WHERE id = @id
  UPDATE i SET qty = qty * 10
    OUTPUT 'hold', inserted.id, inserted.qty INTO out_log (act, id, qty)
    FROM out_item i JOIN out_flag f ON f.id = i.id WHERE f.hold = 1
  DELETE FROM out_item OUTPUT 'delete', deleted.id, deleted.qty INTO out_log (act, id, qty) WHERE id = @id + 1
  DELETE i OUTPUT 'drop', deleted.* INTO out_log FROM out_item i JOIN out_flag f ON f.id = i.id WHERE f.hold = 0
END
GO
