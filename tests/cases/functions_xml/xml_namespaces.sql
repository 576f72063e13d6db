-- note: WITH XMLNAMESPACES: a prefix and a default namespace serve the XPaths of their statement
-- call: SELECT xml_ns_names('<list xmlns="urn:d" xmlns:p="urn:p"><person p:id="1"><name>Al</name></person><person p:id="2"><name>Bo</name></person></list>');
-- result: 2:Bo
CREATE FUNCTION xml_ns_names(@doc XML) RETURNS NVARCHAR(50) AS
BEGIN
  DECLARE @name NVARCHAR(50);
  WITH XMLNAMESPACES ('urn:p' AS p, DEFAULT 'urn:d')
  SELECT @name = CAST(x.c.value('@p:id', 'int') AS VARCHAR(5)) + ':' + x.c.value('(name)[1]', 'nvarchar(20)')
  FROM @doc.nodes('/list/person') AS x(c)
  WHERE x.c.value('@p:id', 'int') = 2
  RETURN @name
END
