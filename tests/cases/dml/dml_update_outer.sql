-- note: UPDATE t ... FROM t LEFT JOIN u: a row without a match in u is updated too (ISNULL gives 0), one outside WHERE is not.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_uo_t; DROP TABLE IF EXISTS dml_uo_u;
-- fixture: CREATE TABLE dml_uo_t (id INT, c INT, a INT); CREATE TABLE dml_uo_u (id INT, b INT);
-- call: DELETE FROM dml_uo_t; DELETE FROM dml_uo_u;
-- call: INSERT INTO dml_uo_t VALUES (1, 1, 5), (2, 1, 5), (3, 0, 5); INSERT INTO dml_uo_u VALUES (1, 7);
-- call: CALL dml_update_outer();
-- call: SELECT string_agg(id || ':' || a, ',' ORDER BY id) FROM dml_uo_t;
-- result: 1:8,2:1,3:5
CREATE PROCEDURE dml_update_outer AS
BEGIN
  UPDATE dml_uo_t SET a = ISNULL(u.b, 0) FROM dml_uo_t LEFT JOIN dml_uo_u u ON u.id = dml_uo_t.id WHERE dml_uo_t.c = 1
  UPDATE x SET a = x.a + 1 FROM dml_uo_t x LEFT JOIN dml_uo_u u ON u.id = x.id WHERE x.c = 1 OR x.id = 99
END
