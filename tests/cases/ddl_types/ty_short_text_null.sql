-- note: a variable and a parameter of a type made NOT NULL start NULL and take NULL, as SQL Server applies NOT NULL to columns only
-- fixture: SET client_min_messages = warning; DROP DOMAIN IF EXISTS ty_short_text CASCADE;
-- needs: ty_short_text
-- call: SELECT ty_short_label(NULL), ty_short_label('given');
-- result: none:unset|given:unset
CREATE FUNCTION dbo.ty_short_label (@given dbo.ty_short_text) RETURNS varchar(120)
AS
BEGIN
  DECLARE @name dbo.ty_short_text
  DECLARE @copy dbo.ty_short_text
  SET @name = ISNULL(@given, 'none')
  RETURN @name + ':' + ISNULL(@copy, 'unset')
END
