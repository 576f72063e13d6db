CREATE OR REPLACE PROCEDURE fj_open_with_binary ( vj TEXT) AS $$
BEGIN
  DELETE FROM fj_photos;
  INSERT INTO fj_photos (id, photo)
  SELECT x.id, x.photo FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, decode(JSON_VALUE(openjson_row, '$.photo'), 'base64') AS photo FROM openjson_rows(vj) AS openjson_row) AS x;
END;
$$ LANGUAGE plpgsql;
