CREATE OR REPLACE PROCEDURE xml_nodes_import ( vxml XML, INOUT vnames VARCHAR(200) DEFAULT NULL, INOUT vtags VARCHAR(200) DEFAULT NULL) AS $$
BEGIN
  vnames := CAST(vnames AS VARCHAR(200));
  vtags := CAST(vtags AS VARCHAR(200));
  DELETE FROM xml_resources;
  INSERT INTO xml_resources (name, value)
  SELECT pellador_xml_text((xpath('/*/@Name', r))[1])::varchar(50), pellador_xml_text((xpath('/*/Value[1]', r))[1])
  FROM unnest(xpath('/Resources/Resource', vxml)) AS x(r);
  SELECT CAST(STRING_AGG(pellador_xml_text(a.n)::varchar(50), ',') AS VARCHAR(200)) INTO vnames FROM unnest(xpath('/Resources/Resource/@Name', vxml)) AS a(n);
  SELECT CAST(STRING_AGG(pellador_xml_text(t.n)::varchar(20), ',') AS VARCHAR(200)) INTO vtags FROM unnest(xpath('/Resources/Resource/Tag', vxml)) AS t(n);
END;
$$ LANGUAGE plpgsql;
