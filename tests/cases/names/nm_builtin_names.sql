-- note: calls of user functions named as PostgreSQL's own: pg_catalog's age() and sign() must not answer them.
-- needs: nm_age nm_sign
-- call: SELECT nm_builtin_names('2000-03-15', -7::SMALLINT);
-- result: 24|-10
CREATE FUNCTION dbo.nm_builtin_names (@d DATETIME, @x SMALLINT) RETURNS VARCHAR(20) AS
BEGIN
  RETURN CAST(dbo.Age(@d) AS VARCHAR(10)) + '|' + CAST([dbo].[Sign](@x) AS VARCHAR(10))
END
GO
