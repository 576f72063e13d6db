-- note: an INSTEAD OF trigger and an AFTER trigger of one table that insert into it without end stop at SQL Server's nesting limit with its error 217, which a CATCH part reads, and the statement writes no row; PostgreSQL alone would run out of stack.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS io_nl_items;
-- call: CALL io_nl_add('a', NULL, NULL);
-- result: 217|0
CREATE TABLE dbo.io_nl_items (id INT IDENTITY PRIMARY KEY, name VARCHAR(400))
GO
CREATE TRIGGER dbo.io_nl_items_trim ON dbo.io_nl_items INSTEAD OF INSERT AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO dbo.io_nl_items (name) SELECT LTRIM(name) FROM inserted
END
GO
CREATE TRIGGER dbo.io_nl_items_echo ON dbo.io_nl_items AFTER INSERT AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO dbo.io_nl_items (name) SELECT name + 'x' FROM inserted
END
GO
CREATE PROCEDURE io_nl_add @name VARCHAR(40), @error INT OUTPUT, @count INT OUTPUT AS
BEGIN
  BEGIN TRY
    INSERT INTO dbo.io_nl_items (name) VALUES (@name)
  END TRY
  BEGIN CATCH
    SET @error = ERROR_NUMBER()
  END CATCH
  SELECT @count = COUNT(*) FROM dbo.io_nl_items
END
GO
