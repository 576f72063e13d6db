-- note: OBJECTPROPERTY of a procedure and a table by OBJECT_ID, SERVERPROPERTY's numbers compared as numbers (EngineEdition, IsClustered, the major version), and TRIGGER_NESTLEVEL(): 1 in a trigger a statement fired, 2 in one another trigger's body fired, and of one trigger, 1 where it runs once
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fs_pr_items, fs_pr_copies, fs_pr_log; CREATE TABLE fs_pr_items (id INT); CREATE TABLE fs_pr_copies (id INT); CREATE TABLE fs_pr_log (id INT, lvl INT);
-- call: INSERT INTO fs_pr_items VALUES (1), (2);
-- call: INSERT INTO fs_pr_copies VALUES (7);
-- call: SELECT string_agg(id || ':' || lvl, ',' ORDER BY id) FROM fs_pr_log;
-- call: CALL fs_pr_check(NULL);
-- result: 1:21,2:21,7:11
-- result: proc,table,0,null,server,0,new
CREATE TRIGGER dbo.fs_pr_copy ON dbo.fs_pr_items AFTER INSERT AS
BEGIN
  INSERT INTO dbo.fs_pr_copies (id) SELECT id FROM inserted
END
GO
CREATE TRIGGER dbo.fs_pr_level ON dbo.fs_pr_copies AFTER INSERT AS
BEGIN
  INSERT INTO dbo.fs_pr_log (id, lvl) SELECT id, TRIGGER_NESTLEVEL() * 10 + TRIGGER_NESTLEVEL(OBJECT_ID('dbo.fs_pr_level')) FROM inserted
END
GO
CREATE PROCEDURE dbo.fs_pr_check @out VARCHAR(100) OUTPUT AS
BEGIN
  SET @out = CASE WHEN OBJECTPROPERTY(OBJECT_ID('dbo.fs_pr_check'), 'IsProcedure') = 1 THEN 'proc' ELSE 'no' END
    + ',' + CASE WHEN OBJECTPROPERTY(OBJECT_ID(N'[dbo].[fs_pr_items]'), N'IsUserTable') = 1 THEN 'table' ELSE 'no' END
    + ',' + CAST(OBJECTPROPERTY(OBJECT_ID('dbo.fs_pr_items'), 'IsProcedure') AS VARCHAR(10))
    + ',' + ISNULL(CAST(OBJECTPROPERTY(OBJECT_ID('dbo.fs_pr_missing'), 'IsProcedure') AS VARCHAR(10)), 'null')
    + ',' + CASE WHEN SERVERPROPERTY('EngineEdition') = 5 THEN 'azure' ELSE 'server' END
    + ',' + CAST(SERVERPROPERTY('IsClustered') AS VARCHAR(10))
    + ',' + CASE WHEN CAST(SERVERPROPERTY('ProductMajorVersion') AS INT) >= 13 THEN 'new' ELSE 'old' END
END
