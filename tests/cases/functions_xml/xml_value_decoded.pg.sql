CREATE OR REPLACE  FUNCTION xml_value_decoded(vdoc XML) RETURNS VARCHAR(400) AS $$
BEGIN
  RETURN CAST(pellador_xml_text((xpath('(/Order/Value)[1]', vdoc))[1]) || ';' || pellador_xml_text((xpath('(/Order/Link)[1]', vdoc))[1])::varchar(100)
    || ';' || pellador_xml_text((xpath('(/Order/Code)[1]', vdoc))[1])::varchar(20) || ';' || pellador_xml_text((xpath('(/Order/Mixed)[1]', vdoc))[1])::varchar(20)
    || ';' || pellador_xml_text((xpath('(/Order/@No)[1]', vdoc))[1])::varchar(20)
    || ';[' || COALESCE(pellador_xml_text((xpath('(/Order/Note)[1]', vdoc))[1])::varchar(100), '(none)') || ']'
    || ';[' || COALESCE(pellador_xml_text((xpath('(/Order/Missing)[1]', vdoc))[1])::varchar(100), '(none)') || ']' AS VARCHAR(400));
END;
$$ LANGUAGE plpgsql;
