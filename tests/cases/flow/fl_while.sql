-- note: Nested IF and WHILE.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_while @n INT AS
BEGIN
  DECLARE @i INT = 0, @s INT = 0
  WHILE @i < @n
  BEGIN
    SET @i = @i + 1
    IF @i % 2 = 0
    BEGIN
      SET @s = @s + @i
    END
    ELSE
    BEGIN
      IF @i > 5 SET @s = @s - 1
    END
  END
  WHILE @s > 100 SET @s = @s - 10
END
GO
