-- note: Functions.
CREATE FUNCTION f_defaults(@a INT = 1, @b INT) RETURNS INT AS BEGIN DECLARE @x INT; SET @x = @a + @b; END