CREATE TABLE dml_mb_flags (id INT, active BOOLEAN, seen BOOLEAN);
CREATE OR REPLACE PROCEDURE dml_merge_bit ( vn INT) AS $$
BEGIN
  MERGE INTO dml_mb_flags AS t USING dml_mb_src AS s ON t.id = s.id
  WHEN MATCHED THEN UPDATE SET active = FALSE, seen = (CASE WHEN s.id > vn THEN 0 ELSE 5 END) <> 0
  WHEN NOT MATCHED THEN INSERT (id, active, seen) VALUES (s.id, TRUE, TRUE);
END;
$$ LANGUAGE plpgsql;
