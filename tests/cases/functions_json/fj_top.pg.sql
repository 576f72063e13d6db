CREATE OR REPLACE PROCEDURE fj_top ( vn INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT json_strip_nulls(json_build_object('rows', json_agg(json_build_object('Id', x.id, 'name', x.name) ORDER BY x.id DESC NULLS LAST))) FROM (SELECT * FROM fj_t AS x WHERE x.id > 0 ORDER BY x.id DESC NULLS LAST LIMIT vn) AS x;
END;
$$ LANGUAGE plpgsql;
