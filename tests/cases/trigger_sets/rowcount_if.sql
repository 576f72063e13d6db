-- note: IF @@ROWCOUNT = 0 RETURN as a trigger's first statement: an UPDATE of no rows returns early, one of two rows writes its count.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS trc_if_items, trc_if_audit;
-- fixture: CREATE TABLE trc_if_items (id INT, v INT);
-- fixture: CREATE TABLE trc_if_audit (id SERIAL, n INT);
-- fixture: INSERT INTO trc_if_items VALUES (1, 10), (2, 20), (3, 30);
-- call: UPDATE trc_if_items SET v = 0 WHERE id = 99;
-- call: UPDATE trc_if_items SET v = v + 1 WHERE id < 3;
-- call: SELECT n FROM trc_if_audit ORDER BY id;
-- result: 2
CREATE TRIGGER trc_if_count ON trc_if_items AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF @@ROWCOUNT = 0 RETURN;
  INSERT INTO trc_if_audit (n) SELECT COUNT(*) FROM deleted;
END
