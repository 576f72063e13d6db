-- note: BEGIN TRAN, SAVE TRAN and COMMIT TRAN inside a trigger nest in the transaction of the statement that fired it, as in SQL Server: the trigger loads, its work stays with the statement, and the trigger's COMMIT commits nothing of its own, so the client's ROLLBACK undoes the row and the trigger's log row and stock change too.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tg_nt_items, tg_nt_log, tg_nt_stock;
-- fixture: CREATE TABLE tg_nt_items (id INT);
-- fixture: CREATE TABLE tg_nt_log (id INT, note VARCHAR(20));
-- fixture: CREATE TABLE tg_nt_stock (qty INT);
-- fixture: INSERT INTO tg_nt_stock VALUES (10);
-- call: INSERT INTO tg_nt_items VALUES (1), (2);
-- call: BEGIN; INSERT INTO tg_nt_items VALUES (3); ROLLBACK;
-- call: SELECT string_agg(id || ':' || note, ',' ORDER BY id) FROM tg_nt_log;
-- call: SELECT qty FROM tg_nt_stock;
-- result: 1:added,2:added
-- result: 8
CREATE TRIGGER dbo.tg_nested_tran ON dbo.tg_nt_items AFTER INSERT
AS
BEGIN
  SET NOCOUNT ON
  BEGIN TRAN
  INSERT INTO tg_nt_log (id, note) SELECT id, 'added' FROM inserted
  SAVE TRAN before_stock
  UPDATE tg_nt_stock SET qty = qty - (SELECT COUNT(*) FROM inserted)
  COMMIT TRAN
END
