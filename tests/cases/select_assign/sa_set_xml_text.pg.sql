CREATE OR REPLACE  FUNCTION sa_set_xml_text (vfrom INT) RETURNS TEXT AS $$
  DECLARE v_cmd TEXT;
BEGIN
  v_cmd := (SELECT string_agg(concat(cmd), '' ORDER BY k NULLS FIRST) FROM sa_sx WHERE k >= vfrom);
  RETURN v_cmd;
END;
$$ LANGUAGE plpgsql;
