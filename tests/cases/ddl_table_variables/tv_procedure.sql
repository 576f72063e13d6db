-- note: a table variable declared after other statements and filled in a loop; a second call starts with it empty.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tv_src;
-- fixture: CREATE TABLE tv_src (id INT, name VARCHAR(20));
-- fixture: INSERT INTO tv_src VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SET client_min_messages = warning;
-- call: CALL tv_procedure(0, NULL);
-- call: CALL tv_procedure(0, NULL);
-- result: 3|c
-- result: 3|c
CREATE PROCEDURE tv_procedure @n INT OUTPUT, @last VARCHAR(20) OUTPUT AS
BEGIN
  DECLARE @i INT
  SET @i = 1
  DECLARE @Items TABLE (id INT PRIMARY KEY, name VARCHAR(20) NOT NULL)
  WHILE @i <= 3
  BEGIN
    INSERT INTO @items (id, name) SELECT id, name FROM tv_src WHERE id = @i
    SET @i = @i + 1
  END
  SELECT @n = COUNT(*) FROM @ITEMS
  SELECT TOP 1 @last = i.name FROM @Items i JOIN tv_src s ON s.id = i.id ORDER BY i.id DESC
END
