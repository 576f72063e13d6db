CREATE TABLE fts_shift (id INT, starts TIME(0));
CREATE OR REPLACE PROCEDURE fts_times ( vt TIME(6), INOUT vtext VARCHAR(60) DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vtext := CAST(vtext AS VARCHAR(60));
  vtext := CAST(TO_CHAR(vt, 'FMHH12:MIAM') AS VARCHAR(10)) || '|' || CAST(TO_CHAR(vt, 'FMHH12:MIAM') AS VARCHAR(10)) || '|' || TO_CHAR (vt, 'HH24:MI:SS');
  OPEN cur FOR SELECT id, CAST(TO_CHAR(starts, 'FMHH12:MIAM') AS VARCHAR(7)) AS starts_at FROM fts_shift ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
