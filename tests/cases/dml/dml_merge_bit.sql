-- note: MERGE sets a BIT column with 0 and 1 in its UPDATE and INSERT branches, and from a CASE of numbers, of which any number but 0 is 1; PostgreSQL puts no integer into a boolean column.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_mb_flags CASCADE; DROP TABLE IF EXISTS dml_mb_src;
-- fixture: CREATE TABLE dml_mb_src (id INT); INSERT INTO dml_mb_src VALUES (1), (3);
-- call: INSERT INTO dml_mb_flags VALUES (1, TRUE, FALSE), (2, TRUE, FALSE);
-- call: CALL dml_merge_bit(2);
-- call: SELECT string_agg(id || ':' || active::text || ':' || seen::text, ',' ORDER BY id) FROM dml_mb_flags;
-- result: 1:false:true,2:true:false,3:true:true
CREATE TABLE dml_mb_flags (id INT, active BIT, seen BIT)
GO
CREATE PROCEDURE dml_merge_bit @n INT AS
BEGIN
  MERGE dbo.dml_mb_flags AS t USING dml_mb_src AS s ON t.id = s.id
  WHEN MATCHED THEN UPDATE SET t.active = 0, seen = CASE WHEN s.id > @n THEN 0 ELSE 5 END
  WHEN NOT MATCHED THEN INSERT (id, active, seen) VALUES (s.id, 1, 1);
END
