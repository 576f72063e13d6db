-- note: a CATCH part that rolls back, writes its error log and throws again keeps the log row, as T-SQL does (after the ROLLBACK no transaction is open, and the INSERT commits at once): the INSERT goes through write_committed, a second connection; the client still gets the error, 547, and the failed withdrawal changes no balance
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS tc_lk_accounts, tc_lk_log, tc_lk_seen;
-- fixture: CREATE TABLE tc_lk_accounts (id INT PRIMARY KEY, balance NUMERIC(19,4) CHECK (balance >= 0));
-- fixture: CREATE TABLE tc_lk_log (id SERIAL, proc_name VARCHAR(128), error_number INT, error_message VARCHAR(4000), error_line INT, amount NUMERIC(19,4), note VARCHAR(20));
-- fixture: CREATE TABLE tc_lk_seen (num INT, msg TEXT);
-- fixture: INSERT INTO tc_lk_accounts VALUES (1, 100);
-- call: CALL tc_log_kept(1, 30);
-- call: DO $$ DECLARE d TEXT; BEGIN CALL tc_log_kept(1, 500); EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO tc_lk_seen VALUES (error_number_of(SQLSTATE, d, SQLERRM), SQLERRM); END $$;
-- call: SELECT proc_name || ' ' || error_number || ' line ' || error_line || ' ' || amount || ' ' || note FROM tc_lk_log ORDER BY id;
-- call: SELECT num FROM tc_lk_seen;
-- call: SELECT balance FROM tc_lk_accounts;
-- result: tc_log_kept 547 line 6 500.0000 withdraw
-- result: 547
-- result: 70.0000
CREATE PROCEDURE dbo.tc_log_kept @id INT, @amount MONEY AS
BEGIN
  SET NOCOUNT ON;
  BEGIN TRY
    BEGIN TRANSACTION;
    UPDATE dbo.tc_lk_accounts SET balance = balance - @amount WHERE id = @id;
    COMMIT TRANSACTION;
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK;
    INSERT INTO dbo.tc_lk_log (proc_name, error_number, error_message, error_line, amount, note)
    VALUES (ERROR_PROCEDURE(), ERROR_NUMBER(), ERROR_MESSAGE(), ERROR_LINE(), @amount, 'withdraw');
    THROW;
  END CATCH
END
