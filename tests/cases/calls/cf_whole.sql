-- note: the callee of cf_int_args: the INT it is given.
-- call: SELECT cf_whole(5);
-- result: 5
CREATE FUNCTION dbo.cf_whole (@n INT)
RETURNS INT
AS
BEGIN
  RETURN @n
END
