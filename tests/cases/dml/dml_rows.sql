-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_t, dml_u;
-- fixture: CREATE TABLE dml_t (id INT, name VARCHAR(50), qty INT);
-- fixture: CREATE TABLE dml_u (id INT, flag INT);
-- needs: dml_total dml_touch dml_calls dml_dynamic
-- call: SET client_min_messages = warning;
-- call: CALL dml_rows(1, 'a');
-- call: CALL dml_calls(1);
-- call: SELECT count(*) FROM dml_u;
-- call: SELECT qty FROM dml_t;
-- call: CALL dml_dynamic('dml_t');
-- call: SELECT count(*) FROM dml_t;
-- result: 0
-- result: 4
-- result: 0
CREATE PROCEDURE dml_rows @id INT, @name VARCHAR(50) AS
BEGIN
  INSERT INTO dml_t (id, name, qty) VALUES (@id, @name, 1)
  INSERT dml_u VALUES (@id, 1)
  INSERT INTO dml_u (id, flag) SELECT id, 0 FROM dml_t WHERE id = @id
  UPDATE dml_t SET qty = qty + 1 WHERE id = @id
  UPDATE dml_t SET name = 'x' FROM dml_t JOIN dml_u ON dml_u.id = dml_t.id WHERE dml_u.flag = 9
  DELETE dml_u WHERE flag = 0
  DELETE FROM dml_t FROM dml_t JOIN dml_u ON dml_u.id = dml_t.id WHERE dml_u.flag = 5
  DELETE d FROM dml_u d JOIN dml_t e ON e.id = d.id
  PRINT @name
END
GO
