-- note: SELECT @v += x and the other compound assignments become v := v op (x), "+" of strings as "||"
-- call: SELECT q_compound_select(2);
-- result: xy5
CREATE FUNCTION q_compound_select (@a INT) RETURNS VARCHAR(50) AS
BEGIN
  DECLARE @s VARCHAR(50) = 'x', @n INT = @a
  SELECT @s += 'y', @n *= 3
  SELECT @n -= 1
  RETURN @s + CAST(@n AS VARCHAR(10))
END
