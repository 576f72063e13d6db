CREATE OR REPLACE PROCEDURE dml_merge() AS $$
BEGIN
  DELETE FROM dml_merge_t AS m WHERE NOT EXISTS (SELECT 1 FROM (SELECT id, v FROM dml_merge_s) AS s WHERE m.id = s.id) AND (m.keep = 0);
  UPDATE dml_merge_t AS m SET keep = 9 WHERE NOT EXISTS (SELECT 1 FROM (SELECT id, v FROM dml_merge_s) AS s WHERE m.id = s.id) AND (m.keep = 0) IS NOT TRUE;
  MERGE INTO dml_merge_t AS m
  USING (SELECT id, v FROM dml_merge_s) AS s ON m.id = s.id
  WHEN MATCHED THEN UPDATE SET v = s.v, n = m.n + 1
  WHEN NOT MATCHED THEN INSERT (id, v) VALUES (s.id, s.v)
 ;
END;
$$ LANGUAGE plpgsql;
