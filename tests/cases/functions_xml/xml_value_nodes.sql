-- note: .nodes() gives a row per node; .value() reads an attribute and a child of each, and a path of the document
-- call: SELECT xml_order_total('<order no="7"><item qty="2"><price>5</price></item><item qty="3"><price>7</price></item></order>');
-- result: 38
CREATE FUNCTION xml_order_total(@doc XML) RETURNS INT AS
BEGIN
  DECLARE @total INT, @no INT
  SELECT @total = SUM(i.n.value('@qty', 'int') * i.n.value('(price)[1]', 'int')) FROM @doc.nodes('/order/item') AS i(n)
  SET @no = @doc.value('(/order/@no)[1]', 'int')
  IF @doc.exist('/order/item[@qty > 2]') = 1 SET @total = @total + @no
  RETURN @total
END
