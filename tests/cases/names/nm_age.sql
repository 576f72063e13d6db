-- note: a user function with the name and argument type of PostgreSQL's age(timestamp); other cases call it as dbo.Age.
CREATE FUNCTION dbo.Age (@d DATETIME) RETURNS INT AS
BEGIN
  RETURN 2024 - YEAR(@d)
END
GO
