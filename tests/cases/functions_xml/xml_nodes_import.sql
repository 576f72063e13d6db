-- note: rows of .nodes() read with .value(): an attribute and a child element decoded ('&amp;' is '&', CDATA its text), an empty Value '', which a NOT NULL column takes; nodes that are attributes or elements read as '.' decoded too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS xml_resources;
-- fixture: CREATE TABLE xml_resources (name VARCHAR(50) NOT NULL, value TEXT NOT NULL);
-- call: CALL xml_nodes_import('<Resources><Resource Name="Stats &amp; Charts"><Value>Stats &amp; Charts</Value><Tag>a&amp;b</Tag></Resource><Resource Name="Link"><Value>&lt;a href="x"&gt;</Value></Resource><Resource Name="Empty"><Value/></Resource><Resource Name="Code"><Value><![CDATA[1 < 2]]></Value><Tag>&lt;c&gt;</Tag></Resource></Resources>', NULL, NULL);
-- call: SELECT string_agg(name || '=' || value, ';' ORDER BY name) FROM xml_resources;
-- result: Stats & Charts,Link,Empty,Code|a&b,<c>
-- result: Code=1 < 2;Empty=;Link=<a href="x">;Stats & Charts=Stats & Charts
CREATE PROCEDURE xml_nodes_import @xml XML, @names NVARCHAR(200) OUTPUT, @tags NVARCHAR(200) OUTPUT AS
BEGIN
  DELETE FROM xml_resources
  INSERT INTO xml_resources (name, value)
  SELECT r.value('@Name', 'nvarchar(50)'), r.value('Value[1]', 'nvarchar(max)')
  FROM @xml.nodes('/Resources/Resource') AS x(r)
  SELECT @names = STRING_AGG(a.n.value('.', 'nvarchar(50)'), N',') FROM @xml.nodes('/Resources/Resource/@Name') AS a(n)
  SELECT @tags = STRING_AGG(t.n.value('.', 'nvarchar(20)'), N',') FROM @xml.nodes('/Resources/Resource/Tag') AS t(n)
END
