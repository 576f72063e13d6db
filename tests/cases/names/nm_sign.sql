-- note: a user function named as PostgreSQL's sign(); other cases call it as [dbo].[Sign].
CREATE FUNCTION [dbo].[Sign] (@x INT) RETURNS INT AS
BEGIN
  RETURN CASE WHEN @x > 0 THEN 10 WHEN @x < 0 THEN -10 ELSE 0 END
END
GO
