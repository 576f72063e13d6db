-- note: existence checks on sysobjects, sys.objects, sys.tables, sys.procedures and sys.columns run on the support file's views, which compare names in any letter case and give SQL Server's type codes; OBJECT_ID of a name in a variable with a type finds it as T-SQL writes it
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS "Blog_Tag"; CREATE TABLE "Blog_Tag" (id INT, tag VARCHAR(20)); DROP VIEW IF EXISTS fs_cat_view; CREATE VIEW fs_cat_view AS SELECT 1 AS a; DROP PROCEDURE IF EXISTS fs_cat_proc; CREATE PROCEDURE fs_cat_proc() LANGUAGE sql AS 'SELECT 1';
-- call: SELECT fs_catalog_checks('dbo.Blog_Tag'), fs_catalog_checks('[dbo].[Blog_Tag]'), fs_catalog_checks('dbo.fs_cat_view'), fs_catalog_checks('dbo.none');
-- result: abcdef|abcdef|abcg|abc
CREATE FUNCTION fs_catalog_checks (@name NVARCHAR(200)) RETURNS VARCHAR(20) AS
BEGIN
  DECLARE @r VARCHAR(20) = ''
  IF EXISTS (SELECT name FROM sysobjects WHERE name = 'BLOG_TAG' AND type = 'U')
    SET @r = @r + 'a'
  IF EXISTS (SELECT * FROM sys.objects WHERE name = N'blog_tag' AND type IN (N'U'))
    AND NOT EXISTS (SELECT * FROM sys.tables WHERE name = 'fs_cat_view')
    SET @r = @r + 'b'
  IF EXISTS (SELECT * FROM [sys].[procedures] WHERE name = 'FS_CAT_PROC')
    SET @r = @r + 'c'
  IF EXISTS (SELECT * FROM sys.columns WHERE object_id = OBJECT_ID(@name) AND name = 'TAG')
    SET @r = @r + 'd'
  IF OBJECT_ID(@name, 'U') IS NOT NULL
    SET @r = @r + 'e'
  IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = OBJECT_ID(@name) AND xtype = 'U')
    SET @r = @r + 'f'
  IF OBJECT_ID(@name, N'V') IS NOT NULL
    SET @r = @r + 'g'
  RETURN @r
END
GO
