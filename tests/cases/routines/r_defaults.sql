CREATE PROCEDURE r_defaults (@a INT = -1, @b NVARCHAR(20) = N'x', @c DATETIME) AS
BEGIN
  SET @c = @c
END
