-- note: The error handler of older code: each UPDATE's @@ERROR is checked and GOTO ErrorHandler, whose ROLLBACK undoes the work since BEGIN TRAN (the first account's debit when the credit breaks a CHECK) and returns the error's code, 547; without an error the COMMIT keeps both and 0 is returned.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_gh_accounts;
-- fixture: CREATE TABLE tr_gh_accounts (id INT PRIMARY KEY, bal INT CHECK (bal BETWEEN 0 AND 100));
-- fixture: INSERT INTO tr_gh_accounts VALUES (1, 50), (2, 90);
-- call: CALL tr_goto_handler(1, 2, 30);
-- call: SELECT string_agg(id || ':' || bal, ',' ORDER BY id) FROM tr_gh_accounts;
-- call: CALL tr_goto_handler(1, 2, 5);
-- call: CALL tr_goto_handler(1, 2, 80);
-- call: SELECT string_agg(id || ':' || bal, ',' ORDER BY id) FROM tr_gh_accounts;
-- result: 547
-- result: 1:50,2:90
-- result: 0
-- result: 547
-- result: 1:45,2:95
CREATE PROCEDURE dbo.tr_goto_handler @from INT, @to INT, @amount INT
AS
BEGIN
  DECLARE @err INT
  BEGIN TRAN
  UPDATE tr_gh_accounts SET bal = bal - @amount WHERE id = @from
  SET @err = @@ERROR
  IF @err <> 0 GOTO ErrorHandler
  UPDATE tr_gh_accounts SET bal = bal + @amount WHERE id = @to
  SET @err = @@ERROR
  IF @err <> 0 GOTO ErrorHandler
  COMMIT TRAN
  RETURN 0
ErrorHandler:
  ROLLBACK TRAN
  RETURN @err
END
