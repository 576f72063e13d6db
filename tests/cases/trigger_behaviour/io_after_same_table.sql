-- note: an INSTEAD OF INSERT trigger and an AFTER INSERT trigger that inserts into the same table fire each other as in SQL Server: the AFTER trigger's copy of a main row goes through the INSTEAD OF trigger (upper case) once, each firing reading its own statement's rows, whichever trigger PostgreSQL runs first; an AFTER trigger named after the INSTEAD OF one still skips the statements it takes.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS io_as_items, io_as_stats;
-- call: INSERT INTO io_as_stats VALUES (0, 0);
-- call: INSERT INTO io_as_items (name, kind) VALUES ('a', 'main'), ('b', 'other');
-- call: INSERT INTO io_as_items (name, kind) VALUES ('c', 'main');
-- call: SELECT string_agg(name || ':' || kind, ',' ORDER BY seq) FROM io_as_items;
-- call: SELECT runs, row_count FROM io_as_stats;
-- call: SELECT count(*) FROM pg_class WHERE relnamespace = pg_my_temp_schema() AND relname LIKE 'pellador$%';
-- result: A:main,B:other,A-COPY:copy,C:main,C-COPY:copy
-- result: 4|5
-- result: 0
CREATE TABLE dbo.io_as_items (seq INT IDENTITY PRIMARY KEY, name VARCHAR(40), kind VARCHAR(10))
GO
CREATE TRIGGER dbo.io_as_items_upper ON dbo.io_as_items INSTEAD OF INSERT AS
BEGIN
  SET NOCOUNT ON
  INSERT INTO dbo.io_as_items (name, kind) SELECT UPPER(name), kind FROM inserted
END
GO
CREATE TRIGGER dbo.io_as_items_copy ON dbo.io_as_items AFTER INSERT AS
BEGIN
  SET NOCOUNT ON
  IF NOT EXISTS (SELECT 1 FROM inserted WHERE kind = 'main') RETURN
  INSERT INTO dbo.io_as_items (name, kind) SELECT name + '-copy', 'copy' FROM inserted WHERE kind = 'main'
END
GO
CREATE TABLE dbo.io_as_stats (runs INT, row_count INT)
GO
CREATE TRIGGER dbo.io_as_items_z_count ON dbo.io_as_items AFTER INSERT AS
BEGIN
  UPDATE dbo.io_as_stats SET runs = runs + 1, row_count = row_count + (SELECT COUNT(*) FROM inserted)
END
GO
