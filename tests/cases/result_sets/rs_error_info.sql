-- note: a procedure whose result set reads the error functions; outside a CATCH part they are NULL (rs_error_caller calls it from one)
-- fixture: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_error_info('no_error');
-- call: FETCH ALL FROM no_error;
-- call: COMMIT;
-- result: no_error
-- result: |||
CREATE PROCEDURE dbo.rs_error_info AS
SELECT ERROR_NUMBER() AS n, ERROR_SEVERITY() AS s, ERROR_STATE() AS st, ERROR_MESSAGE() AS m
