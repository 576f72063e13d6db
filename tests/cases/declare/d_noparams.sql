-- note: A procedure without parameters before its WITH list still gets its parentheses.
-- call: SET client_min_messages = warning;
-- call: CALL d_noparams();
CREATE PROCEDURE d_noparams WITH ENCRYPTION, EXECUTE AS 'dbo' AS
BEGIN
  PRINT 'x'
  DECLARE @x INT = 1
  PRINT @x
END
GO
