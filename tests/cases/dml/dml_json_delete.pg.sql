CREATE OR REPLACE PROCEDURE dml_json_delete ( vjson TEXT) AS $$
BEGIN
  DELETE FROM dml_jd_a USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM openjson_rows(vjson) AS openjson_row) AS j WHERE j.id = dml_jd_a.id;
  DELETE FROM dml_jd_b x USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_VALUE(openjson_row, '$.m.amount') AS DECIMAL(5,1)) AS amount FROM openjson_rows(vjson) AS openjson_row) j WHERE j.id = x.id AND (j.amount > 1.5);
  DELETE FROM dml_jd_c WHERE id IN (SELECT id FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS int) AS id FROM openjson_rows(vjson) AS openjson_row) AS openjson);
END;
$$ LANGUAGE plpgsql;
