-- note: a generated script's foreign keys and checks: WITH CHECK and WITH NOCHECK before ADD, CHECK CONSTRAINT, DROP TABLE IF EXISTS; rows that break two of the constraints are there first.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ad_child, ad_parent, ad_gone;
-- fixture: CREATE TABLE ad_parent (id INT NOT NULL PRIMARY KEY);
-- fixture: CREATE TABLE ad_child (id INT NOT NULL, parent_id INT NULL, qty INT NULL);
-- fixture: INSERT INTO ad_parent VALUES (1);
-- fixture: INSERT INTO ad_child VALUES (1, 1, -5), (2, 9, 3);
-- fixture: CREATE TABLE ad_gone (a INT);
-- fixture: CREATE TABLE IF NOT EXISTS "O'Brien" (a INT);
-- call: SELECT conname, convalidated FROM pg_constraint WHERE conrelid = 'ad_child'::regclass ORDER BY 1;
-- call: SELECT count(*) FROM pg_class WHERE relname IN ('ad_gone', 'O''Brien');
-- result: ad_ck_id|t
-- result: ad_ck_qty|f
-- result: ad_fk_parent|f
-- result: 0
ALTER TABLE [dbo].[ad_child]  WITH NOCHECK ADD  CONSTRAINT [ad_fk_parent] FOREIGN KEY([parent_id])
REFERENCES [dbo].[ad_parent] ([id])
GO
ALTER TABLE [dbo].[ad_child] WITH NOCHECK ADD CONSTRAINT [ad_ck_qty] CHECK ([qty] > 0)
GO
ALTER TABLE [dbo].[ad_child] WITH CHECK ADD CONSTRAINT [ad_ck_id] CHECK (([id] > 0))
GO
ALTER TABLE [dbo].[ad_child] CHECK CONSTRAINT [ad_ck_id]
GO
DROP TABLE IF EXISTS [dbo].[ad_gone]
GO
DROP TABLE IF EXISTS [O'Brien]
GO
