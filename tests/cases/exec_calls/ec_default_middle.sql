-- note: A DEFAULT argument before a value takes the parameter's default, for a procedure, a scalar function and a table function of the script: PostgreSQL has no DEFAULT argument, and the values after it go by name.
-- call: CALL ec_default_middle(NULL, NULL, NULL, NULL);
-- result: 5056|706|2057|392
CREATE FUNCTION dbo.ec_dm_f (@a INT, @b INT = 30, @c INT = 1) RETURNS INT AS
BEGIN
  RETURN @a + @b * @c
END
GO
CREATE FUNCTION dbo.ec_dm_t (@a INT = 100, @b INT = 2) RETURNS TABLE AS
RETURN SELECT CAST(@a * @b AS INT) AS v
GO
CREATE PROCEDURE ec_dm_p @a INT, @b INT = 50, @total INT OUTPUT, @c INT = 1000 AS
BEGIN
  SET @total = @a + @b + @c
END
GO
CREATE PROCEDURE ec_default_middle @r1 INT OUTPUT, @r2 INT OUTPUT, @r3 INT OUTPUT, @r4 INT OUTPUT AS
BEGIN
  EXEC dbo.ec_dm_p 6, DEFAULT, @r1 OUTPUT, 5000
  EXEC ec_dm_p 6, 700, @r2 OUTPUT, DEFAULT
  SET @r2 = @r2 - 1000
  EXEC ec_dm_p @a = 7, @b = DEFAULT, @total = @r3 OUTPUT, @c = 2000
  SET @r4 = dbo.ec_dm_f(1, DEFAULT, 2) + dbo.ec_dm_f(1, DEFAULT, DEFAULT) + (SELECT v FROM dbo.ec_dm_t(DEFAULT, 3))
END
GO
