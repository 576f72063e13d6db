CREATE OR REPLACE  FUNCTION xml_ns_names(vdoc XML) RETURNS VARCHAR(50) AS $$
  DECLARE v_name VARCHAR(50);
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT CAST(CAST((xpath('/*/@p:id', x.c, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']]))[1]::text::int AS VARCHAR(5)) || ':' || pellador_xml_text((xpath('(/*/dflt:name)[1]', x.c, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']]))[1])::varchar(20) AS VARCHAR(50)) AS c1
  FROM unnest(xpath('/dflt:list/dflt:person', vdoc, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']])) AS x(c)
  WHERE (xpath('/*/@p:id', x.c, ARRAY[ARRAY['p', 'urn:p'], ARRAY['dflt', 'urn:d']]))[1]::text::int = 2 LOOP v_name := select_row.c1; END LOOP;
  RETURN v_name;
END;
$$ LANGUAGE plpgsql;
