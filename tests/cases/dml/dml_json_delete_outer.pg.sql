CREATE OR REPLACE PROCEDURE dml_json_delete_outer ( vjson TEXT) AS $$
BEGIN
  DELETE FROM dml_jdo_a AS target_row USING dml_jdo_a x LEFT JOIN (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM openjson_rows(vjson) AS openjson_row) j ON j.id = x.id WHERE (j.id IS NULL OR x.c = 7) AND target_row.ctid = x.ctid;
  DELETE FROM dml_jdo_b USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_VALUE(openjson_row, '$.lim.max') AS DECIMAL(5,2)) AS lim FROM openjson_rows(vjson) AS openjson_row) AS j WHERE j.id = dml_jdo_b.id AND dml_jdo_b.v < j.lim;
  DELETE FROM dml_jdo_c AS target_row USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM openjson_rows(vjson) AS openjson_row) j INNER JOIN dml_jdo_c x ON x.id = j.id WHERE x.c > 0 AND target_row.ctid = x.ctid;
END;
$$ LANGUAGE plpgsql;
