-- note: a function named with letters beyond ASCII, which nm_case_caller calls in other letter cases.
CREATE FUNCTION [dbo].[Nm Größe] (@a INT) RETURNS INT AS
BEGIN
  RETURN @a * 3
END
GO
