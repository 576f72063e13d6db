-- note: OUTPUT parameters and defaults.
CREATE PROCEDURE r_out @a INT = 0, @b VARCHAR(10) OUTPUT, @c INT OUT AS
BEGIN
  SET @b = 'x'
  SET @c = @a + 1
END
GO
