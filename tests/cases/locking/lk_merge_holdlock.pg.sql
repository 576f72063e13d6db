CREATE OR REPLACE PROCEDURE lk_merge_holdlock ( vname VARCHAR(20)) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  PERFORM pellador_key_lock('lk_mh_hits', 'name', CAST(s.name AS TEXT)) FROM (SELECT vname AS name) AS s;
  MERGE INTO lk_mh_hits AS t
  USING (SELECT vname AS name) AS s ON t.name = s.name
  WHEN MATCHED THEN UPDATE SET hits = t.hits + 1
  WHEN NOT MATCHED THEN INSERT (name, hits) VALUES (s.name, 1);
END;
$$ LANGUAGE plpgsql;
