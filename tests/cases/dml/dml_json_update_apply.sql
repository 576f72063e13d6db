-- note: UPDATE ... FROM t CROSS APPLY OPENJSON(t.doc, path) WITH (...): a row whose document has nothing at the path keeps its value (1.25 rounds to 1.3); OUTER APPLY updates it too, ISNULL giving 0 for a missing key, a NULL document or a missing path.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_jup_t;
-- fixture: CREATE TABLE dml_jup_t (id INT, doc TEXT, c INT, d NUMERIC(9,1));
-- call: DELETE FROM dml_jup_t;
-- call: INSERT INTO dml_jup_t VALUES (1, '{"a":{"n":3,"p":{"v":1.25}}}', 5, 5), (2, '{"b":1}', 5, 5), (3, NULL, 5, 5), (4, '{"a":{"p":{"v":"7.5"}}}', 5, 5), (5, '{"a":{"n":6}}', 5, 5);
-- call: CALL dml_json_update_apply(5);
-- call: SELECT string_agg(id || ':' || coalesce(c::text, 'null') || ':' || coalesce(d::text, 'null'), ',' ORDER BY id) FROM dml_jup_t;
-- result: 1:3:1.3,2:0:5.0,3:0:5.0,4:0:7.5,5:5:null
CREATE PROCEDURE dml_json_update_apply @last INT AS
BEGIN
  UPDATE dml_jup_t SET d = j.v FROM dml_jup_t CROSS APPLY OPENJSON(dml_jup_t.doc, '$.a') WITH (v DECIMAL(9,1) '$.p.v') AS j
  UPDATE x SET c = ISNULL(j.n, 0)
  FROM dbo.dml_jup_t x OUTER APPLY OPENJSON(x.doc, '$.a') WITH (n INT) j
  WHERE x.id < @last
END
