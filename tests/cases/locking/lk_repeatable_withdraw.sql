-- note: SET TRANSACTION ISOLATION LEVEL REPEATABLE READ in a procedure: the balance it reads stays as read until the transaction ends (FOR SHARE). A session that read it holds it against a second session's withdrawal (10), and its own withdrawal (20) then closes a deadlock, whose loser gets 1205 in its CATCH part, as SQL Server's does, while the other goes on once the first commits (90); a withdrawal (7) that reads the balance while the first one's withdrawal (5) is not committed waits for it and counts on from it (78). Reads at the caller's level would let both withdrawals go through on the old balance and lose one (70, then 83)
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_rw_accounts, lk_rw_log;
-- fixture: CREATE TABLE lk_rw_accounts (account_id INT PRIMARY KEY, balance INT);
-- fixture: CREATE TABLE lk_rw_log (account_id INT, amount INT, error_no INT);
-- fixture: INSERT INTO lk_rw_accounts VALUES (1, 100);
-- call: SET client_min_messages = warning;
-- call: SELECT dblink_connect('lk_rw', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_rw', 'SET deadlock_timeout = ''10s''');
-- call: BEGIN;
-- call: CALL lk_repeatable_withdraw(1, 0);
-- call: SELECT dblink_send_query('lk_rw', 'CALL lk_repeatable_withdraw(1, 10)');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: SET deadlock_timeout = '100ms';
-- call: CALL lk_repeatable_withdraw(1, 20);
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_rw') AS r(status TEXT);
-- call: SELECT * FROM dblink_get_result('lk_rw') AS r(status TEXT);
-- call: SELECT balance FROM lk_rw_accounts;
-- call: BEGIN;
-- call: CALL lk_repeatable_withdraw(1, 5);
-- call: SELECT dblink_send_query('lk_rw', 'CALL lk_repeatable_withdraw(1, 7)');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_rw') AS r(status TEXT);
-- call: SELECT dblink_disconnect('lk_rw');
-- call: SELECT balance FROM lk_rw_accounts;
-- call: SELECT string_agg(account_id || ':' || amount || ':' || error_no, ',') FROM lk_rw_log;
-- result: OK
-- result: SET
-- result: 1
-- result: CALL
-- result: 90
-- result: 1
-- result: CALL
-- result: OK
-- result: 78
-- result: 1:20:1205
CREATE PROCEDURE lk_repeatable_withdraw @account INT, @amount INT AS
BEGIN
  SET NOCOUNT ON
  SET TRANSACTION ISOLATION LEVEL REPEATABLE READ
  DECLARE @balance INT
  BEGIN TRY
    SELECT @balance = balance FROM dbo.lk_rw_accounts WHERE account_id = @account
    IF @amount > 0 AND @balance >= @amount
      UPDATE dbo.lk_rw_accounts SET balance = @balance - @amount WHERE account_id = @account
  END TRY
  BEGIN CATCH
    INSERT INTO dbo.lk_rw_log (account_id, amount, error_no) VALUES (@account, @amount, ERROR_NUMBER())
  END CATCH
END
