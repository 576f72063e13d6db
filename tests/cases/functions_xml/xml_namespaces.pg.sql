CREATE OR REPLACE  FUNCTION xml_ns_names(vdoc XML) RETURNS VARCHAR(50) AS $$
  DECLARE v_name VARCHAR(50);
BEGIN
  SELECT CAST(CAST((xpath('/*/@p:id', x.c, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']]))[1]::text::int AS VARCHAR(5)) || ':' || (xpath('(/*/dflt:name)[1]/text()', x.c, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']]))[1]::text::varchar(20) AS VARCHAR(50)) INTO v_name
  FROM unnest(xpath('/dflt:list/dflt:person', vdoc, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']])) AS x(c)
  WHERE (xpath('/*/@p:id', x.c, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']]))[1]::text::int = 2;
  RETURN v_name;
END;
$$ LANGUAGE plpgsql;
