CREATE TABLE eo_files (Id INT, Folder VARCHAR(100), FileName VARCHAR(100));
CREATE OR REPLACE PROCEDURE eo_string_plus_columns ( vids VARCHAR(20), vp VARCHAR(20), INOUT vout VARCHAR(200) DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_sql TEXT = 'IN (';
  v_first VARCHAR(200);
  select_row RECORD;
BEGIN
  vids := CAST(vids AS VARCHAR(20));
  vp := CAST(vp AS VARCHAR(20));
  vout := CAST(vout AS VARCHAR(200));
  FOR select_row IN SELECT CAST(Folder || FileName AS VARCHAR(200)) AS c1 FROM eo_files WHERE Id = 1 LOOP v_first := select_row.c1; END LOOP;
  v_sql := v_sql || CAST(vids AS text) || ')';
  vout := CAST(v_first || '|' || v_sql || '|' || COALESCE(vp || 'x', '1') AS VARCHAR(200));
  OPEN cur FOR SELECT Folder || FileName AS Path FROM eo_files ORDER BY Id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
