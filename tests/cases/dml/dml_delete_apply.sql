-- note: DELETE ... FROM with OUTER APPLY and CROSS APPLY of a TOP (1) query deletes by the joined row; an outer row without a match stays
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_da_log;
-- fixture: CREATE TABLE dml_da_log (archive INT, log_date INT);
-- fixture: INSERT INTO dml_da_log VALUES (0, 100), (1, 80), (2, 50), (3, 20);
-- call: CALL dml_delete_apply(50);
-- call: SELECT string_agg(archive::TEXT, ',' ORDER BY archive) FROM dml_da_log;
-- result: 0,3
CREATE PROCEDURE dml_delete_apply @end INT AS
BEGIN
  DELETE e FROM dml_da_log AS e
  OUTER APPLY (SELECT TOP (1) starts_at = e2.log_date FROM dml_da_log AS e2
               WHERE e2.archive > e.archive ORDER BY e2.archive) AS prior
  WHERE e.archive > 0 AND prior.starts_at >= @end
  DELETE e FROM dml_da_log AS e
  CROSS APPLY (SELECT TOP (1) e2.log_date AS d FROM dml_da_log AS e2
               WHERE e2.archive < e.archive ORDER BY e2.archive DESC) nx
  WHERE nx.d - e.log_date > 40
END
