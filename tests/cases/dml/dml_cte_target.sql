-- note: UPDATE and DELETE of a common table change the rows of its base table that it gives: the duplicates of a name after the first go (ROW_NUMBER), the rows of one name are updated from their own columns, and the highest id goes through a TOP of the common table.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_ct_people;
-- fixture: CREATE TABLE dml_ct_people (id INT, name VARCHAR(10), flag INT); INSERT INTO dml_ct_people VALUES (1, 'a', 0), (2, 'b', 0), (3, 'a', 5), (4, 'c', 0), (5, 'b', 0), (6, 'd', 0), (7, 'a', 1);
-- call: CALL dml_cte_target('a');
-- call: SELECT string_agg(id || name || flag, ',' ORDER BY id) FROM dml_ct_people;
-- result: 1a1,2b0,4c0
CREATE PROCEDURE dml_cte_target @name VARCHAR(10) AS
BEGIN
  WITH d AS (SELECT id, ROW_NUMBER() OVER (PARTITION BY name ORDER BY id) AS rn FROM dbo.dml_ct_people)
  DELETE FROM d WHERE rn > 1;
  WITH u AS (SELECT * FROM dbo.dml_ct_people p WHERE p.name = @name) UPDATE u SET flag = flag + 1
  ;WITH last_one AS (SELECT TOP 1 id FROM dml_ct_people ORDER BY id DESC)
  DELETE last_one
END
