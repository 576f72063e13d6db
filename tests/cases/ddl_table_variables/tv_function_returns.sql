-- note: a table function with keys in its result table, a second table variable, a scalar variable and a RETURN inside IF.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tv_src2;
-- fixture: CREATE TABLE tv_src2 (id INT, name VARCHAR(20));
-- fixture: INSERT INTO tv_src2 VALUES (1, 'a'), (2, 'b'), (3, 'c');
-- call: SET client_min_messages = warning;
-- call: SELECT id, name FROM tv_function_returns(1) ORDER BY id;
-- call: SELECT count(*) FROM tv_function_returns(5);
-- call: SELECT id, name FROM tv_function_returns(2) ORDER BY id;
-- result: 1|a
-- result: 0
-- result: 2|b
-- result: 3|c
CREATE FUNCTION tv_function_returns(@min INT)
RETURNS @Result TABLE (id INT NOT NULL PRIMARY KEY, name VARCHAR(20))
AS
BEGIN
  DECLARE @n INT
  DECLARE @keep TABLE (id INT)
  INSERT INTO @keep (id) SELECT id FROM tv_src2 WHERE id >= @min
  SELECT @n = COUNT(*) FROM @keep
  IF @n = 0
    RETURN
  IF @min = 1
  BEGIN
    INSERT INTO @result (id, name) SELECT s.id, s.name FROM tv_src2 s WHERE s.id = 1
    RETURN
  END
  INSERT INTO @Result (id, name)
    SELECT s.id, s.name FROM tv_src2 s WHERE s.id IN (SELECT k.id FROM @keep k)
  UPDATE @Result SET name = name WHERE id = @n
  RETURN
END
