-- note: EXEC @procedure arguments, a user procedure named sp_..., and UPDATE ... SET with compound assignments and a variable.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ef_log;
-- fixture: CREATE TABLE ef_log (a INT, b INT, c VARCHAR(10));
-- needs: ef_target sp_ef_add
-- call: SET client_min_messages = warning;
-- call: CALL ef_caller(NULL);
-- result: 12
-- call: SELECT a, b, c FROM ef_log ORDER BY a;
-- result: 1|2|none
-- result: 3|14|x-y
CREATE PROCEDURE ef_caller @last INT OUTPUT AS
BEGIN
  DECLARE @proc SYSNAME = 'ef_target'
  EXEC @proc 1, DEFAULT, DEFAULT
  EXEC @proc @c = 'x', @a = 2, @b = DEFAULT
  EXEC sp_ef_add 1
  UPDATE ef_log SET b *= 7, c += '-y', @last = a + 9 WHERE a = 3
END
GO
