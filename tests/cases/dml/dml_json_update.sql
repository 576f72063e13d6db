-- note: UPDATE ... FROM OPENJSON(...) WITH (...): the object's values set one row; joined to the table, each element sets its row (2.755 rounds to 2.76, a missing key sets NULL, a nested path reads the inner object), a row the array does not name keeps its values.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_ju_a; DROP TABLE IF EXISTS dml_ju_b;
-- fixture: CREATE TABLE dml_ju_a (id INT, c INT, d NUMERIC(9,2)); CREATE TABLE dml_ju_b (id INT, c INT, d NUMERIC(9,2));
-- call: DELETE FROM dml_ju_a; DELETE FROM dml_ju_b;
-- call: INSERT INTO dml_ju_a VALUES (1, 1, 1), (2, 2, 2); INSERT INTO dml_ju_b VALUES (1, 0, 0), (2, 5, 5), (3, 7, 7);
-- call: CALL dml_json_update(2, '{"count":4,"info":{"amount":0.125}}', '{"items":[{"id":1,"count":3,"info":{"amount":2.755}},{"id":2,"info":{"amount":"10"}},{"id":4,"count":9}]}');
-- call: SELECT string_agg(id || ':' || coalesce(c::text, 'null') || ':' || coalesce(d::text, 'null'), ',' ORDER BY id) FROM dml_ju_a;
-- call: SELECT string_agg(id || ':' || coalesce(c::text, 'null') || ':' || coalesce(d::text, 'null'), ',' ORDER BY id) FROM dml_ju_b;
-- result: 1:1:1.00,2:4:0.13
-- result: 1:3:2.76,2:null:10.00,3:7:7.00
CREATE PROCEDURE dml_json_update @id INT, @one NVARCHAR(MAX), @many NVARCHAR(MAX) AS
BEGIN
  UPDATE dml_ju_a SET c = j.c, d = j.d FROM OPENJSON(@one) WITH (c INT '$.count', d DECIMAL(9,2) '$.info.amount') AS j WHERE dml_ju_a.id = @id
  UPDATE dml_ju_b SET c = j.c, d = j.d
  FROM dml_ju_b JOIN OPENJSON(@many, '$.items') WITH (id INT, c INT '$.count', d DECIMAL(9,2) '$.info.amount') AS j ON j.id = dml_ju_b.id
END
