-- note: the last row in ORDER BY wins, every variable of the SELECT from the same row; TOP 2 ends at its second row; no row keeps all
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_items, sa_kinds;
-- fixture: CREATE TABLE sa_items (code INT, name VARCHAR(10), kind INT);
-- fixture: CREATE TABLE sa_kinds (kind INT, label VARCHAR(10));
-- fixture: INSERT INTO sa_items VALUES (2, 'b', 1), (1, 'a', 2), (3, 'c', 1);
-- fixture: INSERT INTO sa_kinds VALUES (1, 'one'), (2, 'two');
-- call: CALL sa_last_row(NULL);
-- result: c/3|a/two|b|keep/9
CREATE PROCEDURE sa_last_row @r VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @name VARCHAR(10), @code INT, @label VARCHAR(10), @top VARCHAR(10)
  SELECT @name = name, @code = code FROM sa_items ORDER BY code
  SET @r = @name + '/' + CAST(@code AS VARCHAR(10))
  SELECT @name = i.name, @label = k.label FROM sa_items i JOIN sa_kinds k ON k.kind = i.kind ORDER BY i.code DESC
  SET @r = @r + '|' + @name + '/' + @label
  SELECT TOP 2 @top = name FROM sa_items ORDER BY code
  SET @r = @r + '|' + @top
  SELECT @name = 'keep', @code = 9
  SELECT @name = name, @code = code FROM sa_items WHERE code > 10
  SET @r = @r + '|' + @name + '/' + CAST(@code AS VARCHAR(10))
END
