CREATE OR REPLACE  FUNCTION fx_codes(vgrp INT) RETURNS VARCHAR(100) AS $$
BEGIN
  RETURN CAST((SELECT string_agg(pellador_xml_escaped(concat(code || ';')), '' ORDER BY id DESC NULLS LAST) FROM fx_parts WHERE grp = vgrp) AS VARCHAR(100));
END;
$$ LANGUAGE plpgsql;
