-- note: MERGE with the target's alias on the columns it sets and two WHEN NOT MATCHED BY SOURCE clauses, the first taking the rows its condition fits.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_merge_t; DROP TABLE IF EXISTS dml_merge_s;
-- fixture: CREATE TABLE dml_merge_t (id INT, v VARCHAR(5), n INT, keep INT); CREATE TABLE dml_merge_s (id INT, v VARCHAR(5));
-- call: DELETE FROM dml_merge_t; DELETE FROM dml_merge_s;
-- call: INSERT INTO dml_merge_t VALUES (1, 'a', 0, 0), (2, 'b', 0, 0), (3, 'c', 0, 1), (5, 'd', 0, NULL); INSERT INTO dml_merge_s VALUES (1, 'x'), (4, 'y');
-- call: CALL dml_merge();
-- call: SELECT string_agg(id || ':' || v || ':' || COALESCE(n, -1) || ':' || COALESCE(keep, -1), ',' ORDER BY id) FROM dml_merge_t;
-- result: 1:x:1:0,3:c:0:9,4:y:-1:-1,5:d:0:9
CREATE PROCEDURE dml_merge AS
BEGIN
  MERGE dbo.dml_merge_t AS m
  USING (SELECT id, v FROM dbo.dml_merge_s) AS s ON m.id = s.id
  WHEN MATCHED THEN UPDATE SET m.v = s.v, m.n = m.n + 1
  WHEN NOT MATCHED BY TARGET THEN INSERT (id, v) VALUES (s.id, s.v)
  WHEN NOT MATCHED BY SOURCE AND m.keep = 0 THEN DELETE
  WHEN NOT MATCHED BY SOURCE THEN UPDATE SET m.keep = 9;
END
