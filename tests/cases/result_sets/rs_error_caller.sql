-- note: EXECUTE dbo.rs_error_info in a CATCH part returns the error the part handles (8134 for a division by zero, 50000 for a RAISERROR), not NULLs read once the CATCH part is left; two calls before the caller fetches each keep their own error
-- fixture: SET client_min_messages = warning;
-- needs: rs_error_info
-- call: BEGIN;
-- call: CALL rs_error_caller(0, 'zero_rows');
-- call: CALL rs_error_caller(5, 'raised_rows');
-- call: FETCH ALL FROM zero_rows;
-- call: FETCH ALL FROM raised_rows;
-- call: COMMIT;
-- result: zero_rows
-- result: raised_rows
-- result: 8134|16|1|division by zero
-- result: 50000|16|1|value 5 is not valid
CREATE PROCEDURE dbo.rs_error_caller @d INT AS
BEGIN
  DECLARE @x INT
  BEGIN TRY
    IF @d = 0 SET @x = 1 / @d
    ELSE RAISERROR('value %d is not valid', 16, 1, @d)
  END TRY
  BEGIN CATCH
    EXECUTE dbo.rs_error_info
  END CATCH
END
