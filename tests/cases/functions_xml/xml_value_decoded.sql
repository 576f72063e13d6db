-- note: .value() of a string type gives the decoded text: an entity, a tag written as text, a CDATA section, an element with a child, an attribute; an empty element gives '' and a missing one NULL
-- call: SELECT xml_value_decoded('<Order No="7 &amp; 8"><Value>Stats &amp; Charts</Value><Link>&lt;a href="x"&gt;</Link><Code><![CDATA[a<b & c]]></Code><Mixed>x <b>y</b></Mixed><Note/></Order>');
-- result: Stats & Charts;<a href="x">;a<b & c;x y;7 & 8;[];[(none)]
CREATE FUNCTION xml_value_decoded(@doc XML) RETURNS NVARCHAR(400) AS
BEGIN
  RETURN @doc.value('(/Order/Value)[1]', 'nvarchar(max)') + ';' + @doc.value('(/Order/Link)[1]', 'nvarchar(100)')
    + ';' + @doc.value('(/Order/Code)[1]', 'varchar(20)') + ';' + @doc.value('(/Order/Mixed)[1]', 'nvarchar(20)')
    + ';' + @doc.value('(/Order/@No)[1]', 'nvarchar(20)')
    + ';[' + ISNULL(@doc.value('(/Order/Note)[1]', 'nvarchar(100)'), N'(none)') + ']'
    + ';[' + ISNULL(@doc.value('(/Order/Missing)[1]', 'nvarchar(100)'), N'(none)') + ']'
END
