-- note: a BIT parameter called with 1 and 0, a BIT variable set from an INT of 5 (true, as any number but 0) and from a CASE of 0.
-- needs: bit_assign_callee
-- call: CALL bit_assign_call(NULL);
-- result: 10,20,1,0
CREATE PROCEDURE bit_assign_call @out VARCHAR(40) OUTPUT AS
BEGIN
  DECLARE @a INT, @b INT, @bit BIT, @i INT = 5, @bit2 BIT
  EXEC bit_assign_callee @flag = 1, @n = @a OUTPUT
  EXEC bit_assign_callee 0, @b OUTPUT
  SET @bit = @i
  SET @bit2 = CASE WHEN @i > 10 THEN 1 ELSE 0 END
  SET @out = CAST(@a AS VARCHAR(10)) + ',' + CAST(@b AS VARCHAR(10)) + ',' + CASE WHEN @bit = 1 THEN '1' ELSE '0' END + ',' + CASE WHEN @bit2 = 1 THEN '1' ELSE '0' END
END
