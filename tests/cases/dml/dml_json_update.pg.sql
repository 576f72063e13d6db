CREATE OR REPLACE PROCEDURE dml_json_update ( vid INT, vone TEXT, vmany TEXT) AS $$
BEGIN
  UPDATE dml_ju_a SET c = j.c, d = j.d FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.count') AS INT) AS c, CAST(JSON_VALUE(openjson_row, '$.info.amount') AS DECIMAL(9,2)) AS d FROM openjson_rows(vone) AS openjson_row) AS j WHERE dml_ju_a.id = vid;
  UPDATE dml_ju_b SET c = j.c, d = j.d
  FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_VALUE(openjson_row, '$.count') AS INT) AS c, CAST(JSON_VALUE(openjson_row, '$.info.amount') AS DECIMAL(9,2)) AS d FROM openjson_rows(vmany, '$.items') AS openjson_row) AS j WHERE j.id = dml_ju_b.id;
END;
$$ LANGUAGE plpgsql;
