-- note: NVARCHAR parameters written into a DATETIME and an INT column, by UPDATE and INSERT, are converted as T-SQL converts them.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS dtp_project CASCADE;
-- call: CALL dtp_save(1, '2024-02-29 18:30', N'42'); CALL dtp_save(2, '2023-12-31', N'-7');
-- call: SELECT string_agg(id || ':' || due || ':' || priority, ',' ORDER BY id) FROM dtp_project;
-- result: 1:2024-02-29 18:30:00:42,2:2023-12-31 00:00:00:-7
CREATE TABLE dtp_project (id INT, due DATETIME, priority INT)
GO
CREATE PROCEDURE dtp_save @id INT, @Due NVARCHAR(30), @Priority NVARCHAR(10) AS
BEGIN
  INSERT INTO dtp_project (id, due, priority) VALUES (@id, @Due, @Priority)
  UPDATE dbo.dtp_project SET due = @Due, priority = @Priority WHERE id = @id
END
GO
