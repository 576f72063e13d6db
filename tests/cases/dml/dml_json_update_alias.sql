-- note: UPDATE x ... FROM dbo.t x JOIN OPENJSON(...) WITH (...) j, and the LEFT JOIN form, where a row the document does not name takes ISNULL's 0 and a row outside WHERE keeps its value.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_jua_t;
-- fixture: CREATE TABLE dml_jua_t (id INT, k INT, c INT, d NUMERIC(9,2));
-- call: DELETE FROM dml_jua_t;
-- call: INSERT INTO dml_jua_t VALUES (1, 1, 5, 5), (2, 1, 5, 5), (3, 0, 5, 5), (4, 1, 5, 5);
-- call: CALL dml_json_update_alias('[{"id":1,"n":2,"price":{"net":1.5}},{"id":3,"n":8,"price":{"net":2.5}},{"id":4,"price":{}}]');
-- call: SELECT string_agg(id || ':' || coalesce(c::text, 'null') || ':' || coalesce(d::text, 'null'), ',' ORDER BY id) FROM dml_jua_t;
-- result: 1:2:1.50,2:0:5.00,3:5:5.00,4:0:null
CREATE PROCEDURE dml_json_update_alias @json NVARCHAR(MAX) AS
BEGIN
  UPDATE x SET d = j.net FROM dbo.dml_jua_t x JOIN OPENJSON(@json) WITH (id INT '$.id', net DECIMAL(9,2) '$.price.net') j ON j.id = x.id WHERE x.k = 1
  UPDATE x SET c = ISNULL(j.n, 0)
  FROM dbo.dml_jua_t x LEFT JOIN OPENJSON(@json) WITH (id INT, n INT) AS j ON j.id = x.id
  WHERE x.k = 1
END
