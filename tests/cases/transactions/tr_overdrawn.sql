-- note: A ROLLBACK under an IF inside BEGIN TRAN ... COMMIT, with statements after it and a RETURN: the transaction's work is undone, the statements after the ROLLBACK run (their audit row stays) and the RETURN gives its code; on the other path the COMMIT keeps the work.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_od_accounts, tr_od_audit;
-- fixture: CREATE TABLE tr_od_accounts (id INT, balance INT);
-- fixture: CREATE TABLE tr_od_audit (id SERIAL, note VARCHAR(100));
-- fixture: INSERT INTO tr_od_accounts VALUES (1, 100);
-- call: CALL tr_overdrawn(1, 150);
-- call: CALL tr_overdrawn(1, 30);
-- call: SELECT balance FROM tr_od_accounts;
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tr_od_audit;
-- result: 2
-- result: 0
-- result: 70
-- result: overdrawn by 50,withdrew 30
CREATE PROCEDURE dbo.tr_overdrawn @id INT, @amount INT AS
BEGIN
  DECLARE @balance INT, @msg VARCHAR(100)
  BEGIN TRAN
  UPDATE dbo.tr_od_accounts SET balance = balance - @amount WHERE id = @id
  SELECT @balance = balance FROM dbo.tr_od_accounts WHERE id = @id
  IF @balance < 0
  BEGIN
    ROLLBACK
    SET @msg = 'overdrawn by ' + CAST(-@balance AS VARCHAR(10))
    INSERT INTO dbo.tr_od_audit (note) VALUES (@msg)
    RETURN 2
  END
  INSERT INTO dbo.tr_od_audit (note) VALUES ('withdrew ' + CAST(@amount AS VARCHAR(10)))
  COMMIT
  RETURN 0
END
