CREATE OR REPLACE  FUNCTION fx_names(vkind INT) RETURNS VARCHAR(200) AS $$
  DECLARE v_list VARCHAR(200);
BEGIN
  IF vkind = 3 THEN
    v_list := CAST((SELECT string_agg(name, ';' ORDER BY id NULLS FIRST) FROM fx_people WHERE kind = vkind) AS VARCHAR(200));
  ELSE
    v_list := CAST((SELECT string_agg(pellador_xml_escaped(name), ',' ORDER BY name NULLS FIRST) FROM fx_people WHERE kind = vkind) AS VARCHAR(200));
  END IF;
  RETURN v_list;
END;
$$ LANGUAGE plpgsql;
