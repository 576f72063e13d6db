-- note: Called by dml_calls, which dml_rows runs. The called procedures exist before their callers.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_t, dml_u;
-- fixture: CREATE TABLE dml_t (id INT, name VARCHAR(50), qty INT);
-- fixture: CREATE TABLE dml_u (id INT, flag INT);
CREATE PROCEDURE dml_total @id INT, @total INT OUTPUT AS
BEGIN
  SELECT @total = 7
END
GO
