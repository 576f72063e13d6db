-- note: a procedure whose CATCH part rolls back, logs and throws again, called by one whose CATCH part does the same: both log rows stay, as in T-SQL, and the client gets the first error, 547; the caller's row, written by an INSERT ... SELECT, names the callee and its line, where the error arose (THROW; passes them on)
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS tc_lk_accounts, tc_lk_log, tc_lk_seen;
-- fixture: CREATE TABLE tc_lk_accounts (id INT PRIMARY KEY, balance NUMERIC(19,4) CHECK (balance >= 0));
-- fixture: CREATE TABLE tc_lk_log (id SERIAL, proc_name VARCHAR(128), error_number INT, error_message VARCHAR(4000), error_line INT, amount NUMERIC(19,4), note VARCHAR(20));
-- fixture: CREATE TABLE tc_lk_seen (num INT, msg TEXT);
-- fixture: INSERT INTO tc_lk_accounts VALUES (1, 100);
-- needs: tc_log_kept
-- call: CALL tc_log_kept_caller(1, 40);
-- call: DO $$ DECLARE d TEXT; BEGIN CALL tc_log_kept_caller(1, 80); EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO tc_lk_seen VALUES (error_number_of(SQLSTATE, d, SQLERRM), SQLERRM); END $$;
-- call: SELECT proc_name || ' ' || error_number || ' line ' || error_line || ' ' || amount || ' ' || note FROM tc_lk_log ORDER BY id;
-- call: SELECT num FROM tc_lk_seen;
-- call: SELECT balance FROM tc_lk_accounts;
-- result: tc_log_kept 547 line 6 80.0000 withdraw
-- result: tc_log_kept 547 line 6 80.0000 pay
-- result: 547
-- result: 60.0000
CREATE PROCEDURE dbo.tc_log_kept_caller @id INT, @amount MONEY AS
BEGIN
  SET NOCOUNT ON;
  BEGIN TRY
    EXEC dbo.tc_log_kept @id, @amount;
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
    INSERT INTO dbo.tc_lk_log (proc_name, error_number, error_message, error_line, amount, note)
    SELECT ERROR_PROCEDURE(), ERROR_NUMBER(), ERROR_MESSAGE(), ERROR_LINE() AS line, @amount, 'pay';
    THROW;
  END CATCH
END
