-- note: a script: table, SQL Server index kinds with INCLUDE, WHERE, WITH and ON [PRIMARY], and a view
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ob_items CASCADE; DROP TABLE IF EXISTS "O'Brien" CASCADE;
-- call: INSERT INTO ob_items (id, code, qty) VALUES (1, 'a', 5), (2, NULL, 0);
-- call: SELECT id, code FROM ob_items_v ORDER BY id;
-- result: 1|a
-- result: 2|none
CREATE TABLE ob_items (id INT NOT NULL, code VARCHAR(10), qty INT, note VARCHAR(50));
CREATE TABLE [O'Brien] (a INT);
CREATE UNIQUE CLUSTERED INDEX ix_ob_items_id ON dbo.ob_items (id)
GO
CREATE NONCLUSTERED INDEX [ix_ob_items_code] ON [dbo].[ob_items] ([code] DESC) INCLUDE (qty, note) WHERE qty > 0
GO
CREATE INDEX ix_ob_items_qty ON ob_items (qty ASC) WITH (FILLFACTOR = 80, PAD_INDEX = ON) ON [PRIMARY]
GO
CREATE NONCLUSTERED INDEX ix_obrien ON [O'Brien] (a)
GO
CREATE VIEW dbo.ob_items_v AS SELECT id, ISNULL(code, 'none') AS code FROM dbo.ob_items
GO
