-- note: ROLLBACK undoes the work since BEGIN TRAN and no more: the audit row written before it stays, and the statements after it run.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_bb_audit, tr_bb_accounts;
-- fixture: CREATE TABLE tr_bb_audit (id SERIAL, note VARCHAR(50));
-- fixture: CREATE TABLE tr_bb_accounts (id INT, balance INT);
-- fixture: INSERT INTO tr_bb_accounts VALUES (1, 100);
-- call: CALL tr_before_begin(1, 30);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_bb_audit;
-- call: SELECT balance FROM tr_bb_accounts;
-- result: move 30,after
-- result: 100
CREATE PROCEDURE tr_before_begin @id INT, @amount INT AS
BEGIN
  INSERT INTO tr_bb_audit (note) VALUES ('move ' + CAST(@amount AS VARCHAR(10)))
  BEGIN TRAN
  UPDATE tr_bb_accounts SET balance = balance - @amount WHERE id = @id
  ROLLBACK TRAN
  INSERT INTO tr_bb_audit (note) VALUES ('after')
END
