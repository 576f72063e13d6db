-- note: the callee of cf_int_args: whether the BIT it is given is set.
-- call: SELECT cf_flag(FALSE);
-- result: 0
CREATE FUNCTION dbo.cf_flag (@on BIT)
RETURNS INT
AS
BEGIN
  RETURN CASE WHEN @on = 1 THEN 1 ELSE 0 END
END
