-- note: DECLARE @tv of a table type the script creates, with and without AS: a table variable with the type's columns, whose BIT column takes 1 and 0 as TRUE and FALSE.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TYPE IF EXISTS ty_dtt_items CASCADE;
-- call: SET client_min_messages = warning;
-- call: CALL ty_declare_table_type(2, NULL);
-- result: 2|7|1
CREATE TYPE dbo.ty_dtt_items AS TABLE (id INT NOT NULL PRIMARY KEY, name NVARCHAR(20) NULL, flag BIT)
GO
CREATE PROCEDURE ty_declare_table_type @min INT, @summary VARCHAR(30) OUTPUT AS
BEGIN
  SET NOCOUNT ON;
  DECLARE @items dbo.ty_dtt_items;
  DECLARE @picked AS ty_dtt_items;
  INSERT INTO @items (id, name, flag) VALUES (1, N'one', 1), (2, N'two', 0), (5, N'five', 1);
  INSERT @picked (id, name, flag) SELECT id, name, flag FROM @items WHERE id >= @min;
  SELECT @summary = CAST(COUNT(*) AS VARCHAR(10)) + '|' + CAST(SUM(p.id) AS VARCHAR(10)) + '|'
    + CAST(SUM(CASE WHEN p.flag = 1 THEN 1 ELSE 0 END) AS VARCHAR(10))
  FROM @picked p JOIN @items i ON i.id = p.id;
END
GO
