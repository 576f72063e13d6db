-- note: a function that other cases call as dbo.nm_double.
CREATE FUNCTION [dbo].[nm_double] (@x INT) RETURNS INT AS
BEGIN
  RETURN @x * 2
END
GO
