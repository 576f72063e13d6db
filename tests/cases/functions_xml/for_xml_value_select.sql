-- note: the text a FOR XML PATH(''), TYPE query builds, read by .value('.', ...), in a SELECT assignment and followed by "+ N';'" in SELECT and SET, is the joined text.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fx_tags CASCADE;
-- call: INSERT INTO fx_tags VALUES (2, 'blue'), (1, 'red');
-- call: CALL for_xml_value_select(NULL);
-- result: ,red,blue|,red,blue;|,red,blue;
CREATE TABLE dbo.fx_tags (id INT, name NVARCHAR(50))
GO
CREATE PROCEDURE for_xml_value_select @out NVARCHAR(200) OUTPUT AS
BEGIN
  DECLARE @s NVARCHAR(MAX), @t NVARCHAR(MAX), @u NVARCHAR(MAX)
  SELECT @s = (SELECT N',' + name FROM dbo.fx_tags ORDER BY id FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)')
  SELECT @t = (SELECT N',' + name FROM dbo.fx_tags ORDER BY id FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)') + N';'
  SET @u = (SELECT N',' + name FROM dbo.fx_tags ORDER BY id FOR XML PATH(''), TYPE).value('.', 'NVARCHAR(MAX)') + N';'
  SET @out = @s + N'|' + @t + N'|' + @u
END
