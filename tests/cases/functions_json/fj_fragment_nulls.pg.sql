CREATE OR REPLACE  FUNCTION fj_fragment_nulls(vid INT = NULL) RETURNS TEXT AS $$
BEGIN
  IF vid IS NOT NULL THEN
    RETURN (SELECT string_agg(for_json_object(json_build_object('id', id, 'note', note, 'settings', JSON_QUERY(settings)), ARRAY['settings'])::text, ',') FROM fj_cfg WHERE id = vid);
  END IF;
  RETURN (SELECT json_agg(for_json_object(json_build_object('id', id, 'note', note, 'settings', JSON_QUERY(settings)), ARRAY['settings']) ORDER BY id NULLS FIRST) FROM fj_cfg);
END;
$$ LANGUAGE plpgsql;
