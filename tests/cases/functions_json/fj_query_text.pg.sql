CREATE OR REPLACE  FUNCTION fj_query_text (vj TEXT) RETURNS VARCHAR(200) AS $$
  DECLARE v_s TEXT = 'a=';
BEGIN
  v_s := v_s || COALESCE(CAST(JSON_QUERY(vj, '$.a') AS text), '[]');
  RETURN CAST(COALESCE(CAST(JSON_QUERY(vj, '$.tags') AS text), 'N') || '|' || v_s AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
