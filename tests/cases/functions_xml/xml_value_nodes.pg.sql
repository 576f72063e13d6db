CREATE OR REPLACE  FUNCTION xml_order_total(vdoc XML) RETURNS INT AS $$
  DECLARE v_total INT; v_no INT;
BEGIN
  SELECT SUM((xpath('/*/@qty', i.n))[1]::text::int * (xpath('(/*/price)[1]/text()', i.n))[1]::text::int) INTO v_total FROM unnest(xpath('/order/item', vdoc)) AS i(n);
  v_no := (xpath('(/order/@no)[1]', vdoc))[1]::text::int;
  IF xpath_exists('/order/item[@qty > 2]', vdoc)::int = 1 THEN v_total := v_total + v_no;
  END IF;
  RETURN v_total;
END;
$$ LANGUAGE plpgsql;
