-- note: UPDATE ... OUTPUT deleted.qty, inserted.qty gives each row's value before and after the update: into a table variable, into a table from a join, and as rows.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_old_item, out_old_flag, out_old_log;
-- fixture: CREATE TABLE out_old_item (id INT, qty INT);
-- fixture: CREATE TABLE out_old_flag (id INT, hold INT);
-- fixture: CREATE TABLE out_old_log (id INT, old_qty INT, new_qty INT);
-- fixture: INSERT INTO out_old_item VALUES (1, 10), (2, 20), (3, 30);
-- fixture: INSERT INTO out_old_flag VALUES (3, 1);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL out_old_run(5, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- call: SELECT id || ' ' || old_qty || ' ' || new_qty FROM out_old_log ORDER BY id, old_qty;
-- result: <unnamed portal 1>
-- result: 2|20|40
-- result: 1 10 15
-- result: 3 30 35
-- result: 3 35 0
CREATE PROCEDURE out_old_run @step INT AS
BEGIN
  DECLARE @changed TABLE (id INT, old_qty INT, new_qty INT)
  UPDATE out_old_item SET qty = qty + @step
    OUTPUT inserted.id, deleted.qty, inserted.qty INTO @changed (id, old_qty, new_qty)
    WHERE id = 1 OR id = 3
  INSERT INTO out_old_log SELECT id, old_qty, new_qty FROM @changed
  UPDATE out_old_item SET qty = qty * 2 OUTPUT deleted.id, deleted.qty, inserted.qty WHERE id = 2
  UPDATE i SET qty = 0
    OUTPUT deleted.id, deleted.qty, inserted.qty INTO out_old_log
    FROM out_old_item i JOIN out_old_flag f ON f.id = i.id WHERE f.hold = 1
END
