-- note: a serialization failure (SQLSTATE 40001) reads as 1205 in ERROR_NUMBER(), as a deadlock does, so that a CATCH part that handles deadlocks handles it: a caller's REPEATABLE READ transaction whose snapshot another session's committed update outdates fails in the UPDATE, and the CATCH part logs 1205 where 50000 would have it raise the error again
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_sn_accounts, lk_sn_log;
-- fixture: CREATE TABLE lk_sn_accounts (account_id INT PRIMARY KEY, balance INT);
-- fixture: CREATE TABLE lk_sn_log (account_id INT, error_no INT);
-- fixture: INSERT INTO lk_sn_accounts VALUES (1, 100);
-- call: SET client_min_messages = warning;
-- call: BEGIN ISOLATION LEVEL REPEATABLE READ;
-- call: SELECT balance FROM lk_sn_accounts;
-- call: SELECT dblink_connect('lk_sn', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_sn', 'UPDATE lk_sn_accounts SET balance = balance - 10 WHERE account_id = 1');
-- call: SELECT dblink_disconnect('lk_sn');
-- call: CALL lk_serialization_number(1, 5);
-- call: COMMIT;
-- call: SELECT string_agg(account_id || ':' || error_no, ',') FROM lk_sn_log;
-- call: SELECT balance FROM lk_sn_accounts;
-- result: 100
-- result: OK
-- result: UPDATE 1
-- result: OK
-- result: 1:1205
-- result: 90
CREATE PROCEDURE lk_serialization_number @account INT, @amount INT AS
BEGIN
  SET NOCOUNT ON
  BEGIN TRY
    UPDATE dbo.lk_sn_accounts SET balance = balance - @amount WHERE account_id = @account
  END TRY
  BEGIN CATCH
    IF ERROR_NUMBER() = 1205
      INSERT INTO dbo.lk_sn_log (account_id, error_no) VALUES (@account, ERROR_NUMBER())
    ELSE
      THROW
  END CATCH
END
