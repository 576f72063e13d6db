-- note: DECLARE @n INT = @@ROWCOUNT before a trigger's first statement reads the rows of the statement that fired it, for each event its own transition table; a DELETE of no rows returns early.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS trc_items, trc_audit;
-- fixture: CREATE TABLE trc_items (id INT, v INT);
-- fixture: CREATE TABLE trc_audit (id SERIAL, op VARCHAR(10), n INT);
-- call: INSERT INTO trc_items VALUES (1, 10), (2, 20);
-- call: DELETE FROM trc_items WHERE id = 99;
-- call: INSERT INTO trc_items VALUES (3, 30);
-- call: DELETE FROM trc_items WHERE id < 3;
-- call: SELECT op || ' ' || n FROM trc_audit ORDER BY id;
-- result: insert 2
-- result: insert 1
-- result: delete 2
CREATE TRIGGER trc_count ON trc_items AFTER INSERT, DELETE AS
BEGIN
  SET NOCOUNT ON
  DECLARE @n INT = @@ROWCOUNT
  IF @n = 0 RETURN
  INSERT INTO trc_audit (op, n)
  SELECT CASE WHEN EXISTS (SELECT 1 FROM inserted) THEN 'insert' ELSE 'delete' END, @n
END
