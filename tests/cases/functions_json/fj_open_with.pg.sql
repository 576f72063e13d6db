CREATE OR REPLACE PROCEDURE fj_open_with ( vj TEXT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT x.id, x.name, x.tags, x.ok
  FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_VALUE(openjson_row, '$.name') AS VARCHAR(5)) AS name, CAST(JSON_QUERY(openjson_row, '$.tags') AS TEXT) AS tags, CAST(JSON_VALUE(openjson_row, '$.ok') AS BOOLEAN) AS ok FROM openjson_rows(vj, '$.items') AS openjson_row) AS x
  ORDER BY x.id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
