-- note: routines of a schema other than dbo find that schema's tables by their bare names, before dbo's table of the same name, and know their columns: 1 given to its BIT column is TRUE; a trigger takes its table's schema
-- fixture: SET client_min_messages = warning; CREATE SCHEMA IF NOT EXISTS nm_sch; DROP TABLE IF EXISTS nm_sch.nm_jobs; DROP TABLE IF EXISTS nm_sch.nm_log; DROP TABLE IF EXISTS nm_jobs; DROP TABLE IF EXISTS nm_log;
-- call: INSERT INTO nm_sch.nm_jobs VALUES (1, FALSE), (2, FALSE), (3, FALSE); INSERT INTO nm_jobs VALUES (1, 0), (2, 0);
-- call: CALL nm_sch.nm_finish(2);
-- call: SELECT nm_sch.nm_open(), (SELECT string_agg(id || ':' || done, ',' ORDER BY id) FROM nm_jobs), (SELECT count(*) FROM nm_sch.nm_log), (SELECT count(*) FROM nm_log);
-- result: 2|1:0,2:0|1|0
CREATE TABLE nm_sch.nm_jobs (id INT, done BIT)
GO
CREATE TABLE nm_sch.nm_log (id INT)
GO
CREATE TABLE dbo.nm_jobs (id INT, done INT)
GO
CREATE TABLE dbo.nm_log (id INT)
GO
CREATE PROCEDURE nm_sch.nm_finish @id INT AS
BEGIN
  UPDATE nm_jobs SET done = 1 WHERE id = @id
END
GO
CREATE FUNCTION [nm_sch].[nm_open] () RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM [nm_jobs] WHERE done = 0)
END
GO
CREATE TRIGGER nm_jobs_done ON nm_sch.nm_jobs AFTER UPDATE AS
BEGIN
  INSERT INTO nm_log (id) SELECT id FROM inserted WHERE done = 1
END
GO
