-- note: a variable and a parameter of the script's type Name hold 100 characters, where PostgreSQL's own name holds 63 bytes
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS public.name CASCADE;
-- needs: ty_name
-- call: SELECT ty_name_long(repeat('b', 100));
-- result: 100|100|t
CREATE FUNCTION dbo.ty_name_long (@given Name) RETURNS varchar(40)
AS
BEGIN
  DECLARE @n Name
  SET @n = REPLICATE('a', 100)
  RETURN CAST(LEN(@n) AS varchar(10)) + '|' + CAST(LEN(@given) AS varchar(10)) + '|'
    + CASE WHEN CAST(@n AS dbo.Name) = @n THEN 't' ELSE 'f' END
END
