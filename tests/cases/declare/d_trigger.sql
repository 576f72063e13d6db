-- note: A trigger body declares in front of its BEGIN; its WITH list and NOT FOR REPLICATION go.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS d_trg_tab, d_trg_log;
-- fixture: CREATE TABLE d_trg_tab (id INT);
-- fixture: CREATE TABLE d_trg_log (n INT);
-- call: INSERT INTO d_trg_tab VALUES (1), (2);
-- call: SELECT count(*), sum(n) FROM d_trg_log;
-- result: 1|3
CREATE TRIGGER d_trigger ON d_trg_tab WITH ENCRYPTION, EXECUTE AS CALLER AFTER INSERT NOT FOR REPLICATION AS
BEGIN
  DECLARE @n INT = 3
  INSERT INTO d_trg_log (n) VALUES (@n)
END
GO
