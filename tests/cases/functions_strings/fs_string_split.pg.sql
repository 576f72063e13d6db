CREATE OR REPLACE PROCEDURE fs_string_split ( vlist VARCHAR(100), INOUT vout VARCHAR(200) DEFAULT NULL) AS $$
  DECLARE v_pieces INT; v_total INT; v_ordered VARCHAR(100); v_tags VARCHAR(100);
BEGIN
  vlist := CAST(vlist AS VARCHAR(100));
  vout := CAST(vout AS VARCHAR(200));
  SELECT COUNT(*), SUM(CAST(NULLIF(value, '') AS INT)) INTO v_pieces, v_total FROM STRING_SPLIT(vlist, ',');
  SELECT CAST(STRING_AGG(s.value || '@' || CAST(s.ordinal AS VARCHAR(5)), ' ' ORDER BY s.ordinal NULLS FIRST) AS VARCHAR(100)) INTO v_ordered
    FROM STRING_SPLIT(vlist, ',', 1) AS s;
  SELECT CAST(STRING_AGG(CAST(i.id AS VARCHAR(5)) || ':' || v.value, ' ' ORDER BY i.id NULLS FIRST, v.value DESC NULLS LAST) AS VARCHAR(100)) INTO v_tags
    FROM fs_split_items i CROSS JOIN LATERAL STRING_SPLIT(i.tags, ';') v;
  vout := CAST(CAST(pellador_fit_text(v_pieces, 5, 'varchar') AS VARCHAR(5)) || '|' || CAST(pellador_fit_text(v_total, 5, 'varchar') AS VARCHAR(5)) || '|' || v_ordered || '|' || v_tags AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
