-- note: RAND(seed) stays: the same seed gives the same first value, and RAND() after it goes on from the seed
-- call: SELECT fs_rand_seed();
-- result: 1
CREATE FUNCTION fs_rand_seed () RETURNS INT AS
BEGIN
  DECLARE @a FLOAT, @b FLOAT, @a2 FLOAT, @b2 FLOAT
  SET @a = RAND(42)
  SET @b = RAND()
  SET @a2 = RAND(42)
  SET @b2 = RAND()
  IF @a = @a2 AND @b = @b2 AND @a <> @b AND @a >= 0 AND @a < 1
    RETURN 1
  RETURN 0
END
GO
