-- note: EXEC @r = dbo.f args of a scalar function of the script gives the function's value to @r, in a function and in a procedure, with positional and named arguments; EXEC of a function without @r runs it
-- fixture: SET client_min_messages = warning;
-- call: SELECT ec_fv_quad(3);
-- call: CALL ec_fv_report(5, NULL);
-- result: 12
-- result: 21
CREATE FUNCTION dbo.ec_fv_double (@x INT) RETURNS INT AS
BEGIN
  RETURN @x * 2
END
GO
CREATE FUNCTION dbo.ec_fv_quad (@x INT) RETURNS INT AS
BEGIN
  DECLARE @r INT
  EXEC @r = dbo.ec_fv_double @x
  EXEC @r = dbo.ec_fv_double @x = @r
  RETURN @r
END
GO
CREATE PROCEDURE dbo.ec_fv_report @n INT, @total INT OUTPUT AS
BEGIN
  EXEC dbo.ec_fv_double 1
  EXECUTE @total = ec_fv_quad @n
  SET @total = @total + 1
END
