-- note: the callee of bit_assign_call: a BIT parameter.
CREATE PROCEDURE bit_assign_callee @flag BIT, @n INT OUTPUT AS
BEGIN
  SET @n = CASE WHEN @flag = 1 THEN 10 ELSE 20 END
END
