-- note: a trigger with dbo and brackets in its name and table, and options before its statements.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_w, nm_log_t;
-- fixture: CREATE TABLE nm_w (id INT, v INT);
-- fixture: CREATE TABLE nm_log_t (msg VARCHAR(100));
-- needs: nm_double nm_log
-- call: INSERT INTO nm_w VALUES (1, 21);
-- call: SELECT msg FROM nm_log_t;
-- result: 42
CREATE TRIGGER [dbo].[nm_trigger] ON [dbo].[nm_w] AFTER INSERT AS
SET NOCOUNT ON
SET XACT_ABORT ON
SET ROWCOUNT 0
INSERT INTO dbo.nm_log_t (msg) SELECT CAST(dbo.nm_double(v) AS VARCHAR(100)) FROM dbo.nm_w
GO
