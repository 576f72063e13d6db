-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_t, dml_u;
-- fixture: CREATE TABLE dml_t (id INT, name VARCHAR(50), qty INT);
-- fixture: CREATE TABLE dml_u (id INT, flag INT);
CREATE PROCEDURE dml_touch AS
BEGIN
  UPDATE dml_t SET qty = qty + 1
END
