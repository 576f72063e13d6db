CREATE OR REPLACE PROCEDURE dml_json_update_alias ( vjson TEXT) AS $$
BEGIN
  UPDATE dml_jua_t AS x SET d = j.net FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_VALUE(openjson_row, '$.price.net') AS DECIMAL(9,2)) AS net FROM openjson_rows(vjson) AS openjson_row) j WHERE x.k = 1 AND j.id = x.id;
  UPDATE dml_jua_t AS target_row SET c = COALESCE(j.n, 0)
  FROM dml_jua_t x LEFT JOIN (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_VALUE(openjson_row, '$.n') AS INT) AS n FROM openjson_rows(vjson) AS openjson_row) AS j ON j.id = x.id
  WHERE x.k = 1 AND target_row.ctid = x.ctid;
END;
$$ LANGUAGE plpgsql;
