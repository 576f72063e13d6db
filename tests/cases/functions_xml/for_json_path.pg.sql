CREATE OR REPLACE  FUNCTION fj_list() RETURNS TEXT AS $$
BEGIN
  RETURN (SELECT json_strip_nulls(json_agg(json_build_object('id', id, 'Name', name, 'note', note) ORDER BY id NULLS FIRST)) FROM fj_items);
END;
$$ LANGUAGE plpgsql;
