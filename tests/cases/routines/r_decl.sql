-- note: Declarations and SET, with and without BEGIN.
CREATE PROCEDURE r_decl @n INT AS
BEGIN
  DECLARE @a INT = 1, @b VARCHAR(10) = 'x'
  DECLARE @c DECIMAL(10,2)
  SET @c = @a * @n
  SET @b = @b + 'y'
END
GO
