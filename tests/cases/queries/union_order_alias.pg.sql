CREATE OR REPLACE PROCEDURE uoa_list(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT a.id, a.name FROM uoa_forum a
  UNION
  SELECT c.id, c.name FROM uoa_category c
  ORDER BY name NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
