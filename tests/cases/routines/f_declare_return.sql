-- note: BEGIN moves behind the declarations of a function too
-- call: SELECT f_declare_return();
-- result: 2
CREATE FUNCTION f_declare_return() RETURNS INT AS
BEGIN
  DECLARE @x INT
  SET @x = 2
  RETURN @x
END
GO
