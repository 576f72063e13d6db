-- note: DEFAULT arguments left out when last or named, WITH RECOMPILE dropped.
-- needs: ec_sum
-- call: CALL ec_defaults(NULL, NULL, NULL, NULL);
-- result: 111|106|16|112
CREATE PROCEDURE ec_defaults @r1 INT OUTPUT, @r2 INT OUTPUT, @r3 INT OUTPUT, @r4 INT OUTPUT AS
BEGIN
  EXEC ec_sum @r1 OUTPUT, 1, DEFAULT, DEFAULT
  EXEC ec_sum @total = @r2 OUTPUT, @a = 1, @b = 5, @c = DEFAULT WITH RECOMPILE
  EXECUTE dbo.ec_sum @r3 OUTPUT, 1, 5,
                     10 WITH RECOMPILE;
  EXEC ec_sum @total = @r4 OUTPUT,
              @a = 2,   -- the only value
              @b = DEFAULT,
              @c = DEFAULT
END
GO
