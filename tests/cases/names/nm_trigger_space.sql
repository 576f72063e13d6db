-- note: a trigger whose name needs quotes: its function's name is quoted as a whole.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_ts, nm_ts_log;
-- fixture: CREATE TABLE nm_ts (id INT);
-- fixture: CREATE TABLE nm_ts_log (msg VARCHAR(20));
-- call: INSERT INTO nm_ts VALUES (1), (2);
-- call: SELECT msg FROM nm_ts_log;
-- result: fired 2
CREATE TRIGGER [dbo].[tr 2] ON [dbo].[nm_ts] AFTER INSERT AS
BEGIN
  INSERT INTO nm_ts_log (msg) SELECT 'fired ' + CAST(COUNT(*) AS VARCHAR(10)) FROM inserted
END
GO
