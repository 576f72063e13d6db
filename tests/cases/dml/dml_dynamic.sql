-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_t, dml_u;
-- fixture: CREATE TABLE dml_t (id INT, name VARCHAR(50), qty INT);
-- fixture: CREATE TABLE dml_u (id INT, flag INT);
CREATE PROCEDURE dml_dynamic @table VARCHAR(30) AS
BEGIN
  DECLARE @sql VARCHAR(200)
  SET @sql = 'DELETE FROM ' + @table
  EXEC (@sql)
  EXEC ('UPDATE ' + @table + ' SET qty = 0')
END
