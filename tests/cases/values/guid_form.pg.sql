CREATE OR REPLACE PROCEDURE guid_form ( vErrorId CHAR(36), vtext VARCHAR(40), INOUT vout VARCHAR(400) DEFAULT NULL) AS $$
  DECLARE v_xml VARCHAR(100); v_a CHAR(36); v_g CHAR(36);
  v_id CHAR(36) = '6F9619FF-8B86-D011-B42D-00C04FC964FF';
  v_b CHAR(36) = upper(CAST(CAST(vtext AS UUID) AS TEXT));
  select_row RECORD;
BEGIN
  vErrorId := upper(CAST(CAST(vErrorId AS UUID) AS TEXT));
  vtext := CAST(vtext AS VARCHAR(40));
  vout := CAST(vout AS VARCHAR(400));
  FOR select_row IN SELECT CAST(AllXml AS VARCHAR(100)) AS c1 FROM guid_errors WHERE ErrorId = vErrorId LOOP v_xml := select_row.c1; END LOOP;
  v_a := 'A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11';
  v_g := UPPER(CAST(GEN_RANDOM_UUID() AS TEXT));
  vout := COALESCE(v_xml, 'none') || '|ORD-' || CAST(vErrorId AS VARCHAR(36))
    || '|' || CASE WHEN v_a = v_b THEN 'same' ELSE 'differ' END
    || '|' || CASE WHEN v_a = CAST(upper(CAST(CAST(vtext AS UUID) AS TEXT)) AS CHAR(36)) THEN 'same' ELSE 'differ' END
    || '|' || CAST(v_id AS VARCHAR(36))
    || '|' || CASE WHEN v_g <> UPPER(CAST(GEN_RANDOM_UUID() AS TEXT)) AND CAST(v_g AS VARCHAR(36)) = UPPER(CAST(v_g AS VARCHAR(36))) THEN 'new' ELSE 'old' END;
END;
$$ LANGUAGE plpgsql;
