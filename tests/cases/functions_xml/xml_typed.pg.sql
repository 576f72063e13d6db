CREATE OR REPLACE  FUNCTION xml_typed(vdoc XML) RETURNS INT AS $$
  DECLARE v_copy XML = vdoc; v_n INT;
BEGIN
  SELECT SUM((xpath('/*/@qty', i.n))[1]::text::int) INTO v_n FROM unnest(xpath('/order/item', v_copy)) AS i(n);
  RETURN v_n + (xpath('(/order/@no)[1]', v_copy))[1]::text::int;
END;
$$ LANGUAGE plpgsql;
