-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_t, dml_u;
-- fixture: CREATE TABLE dml_t (id INT, name VARCHAR(50), qty INT);
-- fixture: CREATE TABLE dml_u (id INT, flag INT);
CREATE PROCEDURE dml_calls @id INT AS
BEGIN
  DECLARE @t INT, @rc INT
  EXEC dml_total @id, @t OUTPUT
  EXEC dbo.dml_total @id = @id, @total = @t OUTPUT
  EXEC @rc = dml_touch
  EXECUTE dml_touch
  PRINT 'Total: ' + CAST(@t AS VARCHAR(20))
END
GO
