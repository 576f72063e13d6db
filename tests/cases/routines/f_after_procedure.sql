-- note: a function after a procedure in one text
-- call: SELECT f_after_procedure();
-- call: BEGIN;
-- call: CALL f_before_function('f_before_rows');
-- call: FETCH ALL FROM f_before_rows;
-- call: COMMIT;
-- result: 1
-- result: f_before_rows
-- result: 1
CREATE PROCEDURE f_before_function AS BEGIN SELECT 1 END
GO
CREATE FUNCTION f_after_procedure() RETURNS INT AS BEGIN RETURN 1 END
