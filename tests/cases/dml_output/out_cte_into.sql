-- note: common tables before UPDATE ... OUTPUT INTO and DELETE ... OUTPUT INTO a table variable: the statement's rows join the list of common tables, and the table variable gets the rows changed.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_ci_jobs;
-- fixture: CREATE TABLE out_ci_jobs (id INT, status INT);
-- call: INSERT INTO out_ci_jobs VALUES (1, 0), (2, 0), (3, 5), (4, 0);
-- call: SET client_min_messages = warning;
-- call: CALL out_cte_into(NULL);
-- call: SELECT string_agg(id || ':' || status, ',' ORDER BY id) FROM out_ci_jobs;
-- result: 5|11
-- result: 2:1,4:1
CREATE PROCEDURE out_cte_into @taken VARCHAR(20) OUTPUT AS
BEGIN
  DECLARE @t TABLE (id INT);
  WITH pending AS (SELECT id FROM dbo.out_ci_jobs WHERE status = 0)
  UPDATE j SET status = 1 OUTPUT inserted.id INTO @t (id) FROM dbo.out_ci_jobs j JOIN pending p ON p.id = j.id;
  WITH gone AS (SELECT id FROM dbo.out_ci_jobs WHERE status <> 1 OR id = 1)
  DELETE j OUTPUT deleted.id INTO @t FROM dbo.out_ci_jobs j JOIN gone ON gone.id = j.id;
  SELECT @taken = CAST(COUNT(*) AS VARCHAR(10)) + '|' + CAST(SUM(id) AS VARCHAR(10)) FROM @t;
END
