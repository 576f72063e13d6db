CREATE TABLE fx_vendors (id INT, name VARCHAR(50));
CREATE OR REPLACE PROCEDURE for_xml_path_entities ( vlast INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT (SELECT string_agg(pellador_xml_escaped(name), ',' ORDER BY id NULLS FIRST) FROM fx_vendors WHERE id <= vlast) AS escaped,
    (SELECT string_agg(name, ',' ORDER BY id NULLS FIRST) FROM fx_vendors WHERE id <= vlast) AS typed,
    (SELECT string_agg(pellador_xml_escaped(concat('[' || name || ']')), '' ORDER BY id NULLS FIRST) FROM fx_vendors WHERE id <= vlast) AS bracketed,
    (SELECT string_agg(pellador_xml_escaped(concat(LEFT(name, 4))), '') FROM fx_vendors WHERE id = 4) AS line,
    OVERLAY((SELECT string_agg(pellador_xml_escaped(concat('&' || name)), '' ORDER BY id NULLS FIRST) FROM fx_vendors WHERE id <= vlast) PLACING '' FROM 1 FOR 1) AS ampersands;
END;
$$ LANGUAGE plpgsql;
