CREATE TABLE fx_tags (id INT, name VARCHAR(50));
CREATE OR REPLACE PROCEDURE for_xml_value_select ( INOUT vout VARCHAR(200) DEFAULT NULL) AS $$
  DECLARE v_s TEXT; v_t TEXT; v_u TEXT;
BEGIN
  vout := CAST(vout AS VARCHAR(200));
  v_s := (SELECT string_agg(concat(',' || name), '' ORDER BY id NULLS FIRST) FROM fx_tags);
  v_t := (SELECT string_agg(concat(',' || name), '' ORDER BY id NULLS FIRST) FROM fx_tags) || ';';
  v_u := (SELECT string_agg(concat(',' || name), '' ORDER BY id NULLS FIRST) FROM fx_tags) || ';';
  vout := CAST(v_s || '|' || v_t || '|' || v_u AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
