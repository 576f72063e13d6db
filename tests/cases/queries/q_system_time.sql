-- note: A temporal query has no PostgreSQL form: it stays as a comment and raises where it runs, so the function loads and the other branch runs.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS qst_items;
-- fixture: CREATE TABLE qst_items (id INT PRIMARY KEY);
-- fixture: INSERT INTO qst_items VALUES (1), (2);
-- call: SELECT q_system_time(0);
-- result: 2
CREATE FUNCTION q_system_time(@past INT) RETURNS INT AS
BEGIN
  DECLARE @n INT
  IF @past = 1
    SELECT @n = COUNT(*) FROM qst_items FOR SYSTEM_TIME AS OF '2020-01-01' AS i
  ELSE
    SELECT @n = COUNT(*) FROM qst_items
  RETURN @n
END
