-- note: typed xml, XML(schema.collection), holds its document as plain xml; its value and parameters read as any xml's
-- call: SELECT xml_typed('<order no="7"><item qty="2"/><item qty="3"/></order>');
-- result: 12
CREATE FUNCTION xml_typed(@doc XML(dbo.OrderSchemas)) RETURNS INT AS
BEGIN
  DECLARE @copy XML (DOCUMENT [dbo].[OrderSchemas]) = @doc, @n INT
  SELECT @n = SUM(i.n.value('@qty', 'int')) FROM @copy.nodes('/order/item') AS i(n)
  RETURN @n + @copy.value('(/order/@no)[1]', 'int')
END
