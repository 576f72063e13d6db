-- note: under SET XACT_ABORT ON a run-time error ends the call and undoes its transaction, also where @@ERROR is read after the statement: the failed transfer moves no money and logs nothing, and the client gets the error, 547 (without the option the second UPDATE would fail alone, and the first one's credit and the log row would be committed)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_xa_accounts, tr_xa_log, tr_xa_seen;
-- fixture: CREATE TABLE tr_xa_accounts (id INT PRIMARY KEY, balance INT CHECK (balance >= 0));
-- fixture: CREATE TABLE tr_xa_log (id SERIAL, err INT);
-- fixture: CREATE TABLE tr_xa_seen (num INT);
-- fixture: INSERT INTO tr_xa_accounts VALUES (1, 100), (2, 100);
-- call: CALL tr_xact_abort(1, 2, 30);
-- call: DO $$ DECLARE d TEXT; BEGIN CALL tr_xact_abort(1, 2, 500); EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO tr_xa_seen VALUES (error_number_of(SQLSTATE, d, SQLERRM)); END $$;
-- call: SELECT string_agg(id || ':' || balance, ' ' ORDER BY id) FROM tr_xa_accounts;
-- call: SELECT string_agg(err::TEXT, ',' ORDER BY id) FROM tr_xa_log;
-- call: SELECT num FROM tr_xa_seen;
-- result: 1:70 2:130
-- result: 0
-- result: 547
CREATE PROCEDURE dbo.tr_xact_abort @from INT, @to INT, @amount INT AS
BEGIN
  SET NOCOUNT ON;
  SET XACT_ABORT ON;
  DECLARE @err INT;
  BEGIN TRANSACTION;
  UPDATE dbo.tr_xa_accounts SET balance = balance + @amount WHERE id = @to;
  SET @err = @@ERROR;
  UPDATE dbo.tr_xa_accounts SET balance = balance - @amount WHERE id = @from;
  SET @err = @err + @@ERROR;
  INSERT INTO dbo.tr_xa_log (err) VALUES (@err);
  COMMIT TRANSACTION;
END
