-- note: DELETE t FROM t JOIN OPENJSON(...) WITH (...), the alias form with a WHERE on a decimal read from a nested path (1.55 rounds to 1.6, above 1.5), and DELETE ... WHERE id IN (SELECT id FROM OPENJSON(...) WITH (id int)).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_jd_a; DROP TABLE IF EXISTS dml_jd_b; DROP TABLE IF EXISTS dml_jd_c;
-- fixture: CREATE TABLE dml_jd_a (id INT); CREATE TABLE dml_jd_b (id INT); CREATE TABLE dml_jd_c (id INT);
-- call: DELETE FROM dml_jd_a; DELETE FROM dml_jd_b; DELETE FROM dml_jd_c;
-- call: INSERT INTO dml_jd_a VALUES (1), (2), (3), (4); INSERT INTO dml_jd_b VALUES (1), (2), (3), (4); INSERT INTO dml_jd_c VALUES (1), (2), (3), (4);
-- call: CALL dml_json_delete('[{"id":1,"m":{"amount":1.55}},{"id":2,"m":{"amount":1.54}},{"id":3,"m":{}},{"x":4}]');
-- call: SELECT (SELECT string_agg(id::text, ',' ORDER BY id) FROM dml_jd_a), (SELECT string_agg(id::text, ',' ORDER BY id) FROM dml_jd_b), (SELECT string_agg(id::text, ',' ORDER BY id) FROM dml_jd_c);
-- result: 4|2,3,4|4
CREATE PROCEDURE dml_json_delete @json NVARCHAR(MAX) AS
BEGIN
  DELETE dml_jd_a FROM dml_jd_a JOIN OPENJSON(@json) WITH (id INT '$.id') AS j ON j.id = dml_jd_a.id
  DELETE x FROM dbo.dml_jd_b x INNER JOIN OPENJSON(@json) WITH (id INT, amount DECIMAL(5,1) '$.m.amount') j ON j.id = x.id WHERE j.amount > 1.5
  DELETE FROM dml_jd_c WHERE id IN (SELECT id FROM OPENJSON(@json) WITH (id int))
END
