-- note: STRING_AGG ... WITHIN GROUP (ORDER BY ...) joins in the order given, not in the order of the rows
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fs_items;
-- fixture: CREATE TABLE fs_items (id INT, name VARCHAR(10)); INSERT INTO fs_items VALUES (2, 'b'), (1, 'c'), (3, 'a');
-- call: SELECT fs_string_agg();
-- result: c,b,a;a-b-c
CREATE FUNCTION fs_string_agg () RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @up VARCHAR(50), @down VARCHAR(50)
  SELECT @up = STRING_AGG(name, ',') WITHIN GROUP (ORDER BY id) FROM dbo.fs_items
  SET @down = (SELECT STRING_AGG(name, '-') WITHIN GROUP (ORDER BY id DESC) FROM fs_items)
  RETURN @up + ';' + @down
END
GO
