CREATE OR REPLACE PROCEDURE dml_json_update_apply ( vlast INT) AS $$
BEGIN
  UPDATE dml_jup_t AS target_row SET d = j.v FROM dml_jup_t CROSS JOIN LATERAL (SELECT CAST(JSON_VALUE(openjson_row, '$.p.v') AS DECIMAL(9,1)) AS v FROM openjson_rows(dml_jup_t.doc, '$.a') AS openjson_row) AS j WHERE target_row.ctid = dml_jup_t.ctid;
  UPDATE dml_jup_t AS target_row SET c = COALESCE(j.n, 0)
  FROM dml_jup_t x LEFT JOIN LATERAL (SELECT CAST(JSON_VALUE(openjson_row, '$.n') AS INT) AS n FROM openjson_rows(x.doc, '$.a') AS openjson_row) j ON TRUE
  WHERE x.id < vlast AND target_row.ctid = x.ctid;
END;
$$ LANGUAGE plpgsql;
