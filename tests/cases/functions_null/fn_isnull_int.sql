-- note: ISNULL takes its first argument's type: an INT variable's decimal default is cut to 2, not 2.7; -2.7 to -2.
-- call: CALL fn_isnull_int(NULL, NULL);
-- result: 2|-2
CREATE PROCEDURE fn_isnull_int @r INT OUTPUT, @s BIGINT OUTPUT AS
BEGIN
  DECLARE @i INT, @b BIGINT, @d DECIMAL(5, 1) = -2.7
  SET @r = ISNULL(@i, 2.7)
  SET @s = ISNULL(@b, @d)
END
