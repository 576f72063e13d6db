-- note: DELETE x FROM t x LEFT JOIN OPENJSON(...) WITH (...) j ... WHERE j.id IS NULL deletes the rows the document does not name (an element without the key names none); DELETE FROM t FROM OPENJSON(...) WITH (...) j WHERE j.id = t.id, whose target is not among the tables, deletes the rows it names (a limit read from a nested path, 2.45 below 2.5); DELETE x FROM OPENJSON(...) WITH (...) j JOIN t x deletes the rows it names that WHERE keeps.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_jdo_a; DROP TABLE IF EXISTS dml_jdo_b; DROP TABLE IF EXISTS dml_jdo_c;
-- fixture: CREATE TABLE dml_jdo_a (id INT, c INT); CREATE TABLE dml_jdo_b (id INT, v NUMERIC(5,2)); CREATE TABLE dml_jdo_c (id INT, c INT);
-- call: DELETE FROM dml_jdo_a; DELETE FROM dml_jdo_b; DELETE FROM dml_jdo_c;
-- call: INSERT INTO dml_jdo_a VALUES (1, 0), (2, 0), (3, 0), (4, 7), (5, 0); INSERT INTO dml_jdo_b VALUES (1, 2.45), (2, 2.45), (3, 1), (4, 1); INSERT INTO dml_jdo_c VALUES (1, 1), (2, 0), (3, 1), (4, 1);
-- call: CALL dml_json_delete_outer('[{"id":1,"lim":{"max":2.5}},{"id":2,"lim":{"max":2.4}},{"id":4},{"key":5}]');
-- call: SELECT (SELECT string_agg(id::text, ',' ORDER BY id) FROM dml_jdo_a), (SELECT string_agg(id::text, ',' ORDER BY id) FROM dml_jdo_b), (SELECT string_agg(id::text, ',' ORDER BY id) FROM dml_jdo_c);
-- result: 1,2|2,3,4|2,3
CREATE PROCEDURE dml_json_delete_outer @json NVARCHAR(MAX) AS
BEGIN
  DELETE x FROM dbo.dml_jdo_a x LEFT JOIN OPENJSON(@json) WITH (id INT '$.id') j ON j.id = x.id WHERE j.id IS NULL OR x.c = 7
  DELETE FROM dml_jdo_b FROM OPENJSON(@json) WITH (id INT, lim DECIMAL(5,2) '$.lim.max') AS j WHERE j.id = dml_jdo_b.id AND dml_jdo_b.v < j.lim
  DELETE x FROM OPENJSON(@json) WITH (id INT '$.id') j INNER JOIN dbo.dml_jdo_c x ON x.id = j.id WHERE x.c > 0
END
