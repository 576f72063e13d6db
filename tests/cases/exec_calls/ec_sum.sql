-- note: Parameters with defaults, for the calls of ec_defaults.
-- call: CALL ec_sum(NULL, 1);
-- result: 111
CREATE PROCEDURE ec_sum @total INT OUTPUT, @a INT, @b INT = 10, @c INT = 100 AS
BEGIN
  SET @total = @a + @b + @c
END
GO
