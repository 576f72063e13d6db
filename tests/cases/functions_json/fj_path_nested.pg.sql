CREATE OR REPLACE  FUNCTION fj_nested() RETURNS TEXT AS $$
BEGIN
  RETURN (SELECT json_strip_nulls(json_agg(json_build_object('customer', json_build_object('id', c.id, 'name', c.name), 'address', json_build_object('city', c.city, 'zip', c.zip), 'note', c.note) ORDER BY c.id NULLS FIRST))
          FROM fj_customers c);
END;
$$ LANGUAGE plpgsql;
