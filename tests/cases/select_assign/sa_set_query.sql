-- note: SET @v = (query) with one row, none (NULL, not the value before) and the forms that read one row: TOP 1 with ORDER BY, COUNT(*), a UNION of one row, a table variable, a temporary table, the query as an operand of "+", after a statement with a CTE.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_sq, sa_sq_out;
-- fixture: CREATE TABLE sa_sq (g INT, v INT, name VARCHAR(10)); CREATE TABLE sa_sq_out (k TEXT, v TEXT);
-- fixture: INSERT INTO sa_sq VALUES (1, 4, 'four'), (2, 7, 'seven'), (2, 9, 'nine');
-- call: SET client_min_messages = warning;
-- call: CALL sa_set_query(1);
-- call: SELECT string_agg(k || '=' || COALESCE(v, 'null'), ' ' ORDER BY k) FROM sa_sq_out;
-- result: count=2 cte=9 missing=null one=4 plus=10 temp=6 top=nine union=4 variable=5
CREATE PROCEDURE sa_set_query @g INT AS
BEGIN
  DECLARE @v INT = -1, @n INT = -1, @s VARCHAR(10), @c INT
  DECLARE @tv TABLE (g INT, v INT)
  CREATE TABLE #sa_tt (g INT, v INT)
  INSERT INTO @tv VALUES (1, 5)
  INSERT INTO #sa_tt VALUES (1, 6)
  DELETE FROM sa_sq_out
  SET @v = (SELECT v FROM sa_sq WHERE g = @g)
  INSERT INTO sa_sq_out VALUES ('one', @v)
  SET @n = (SELECT v FROM sa_sq WHERE g = 99)
  INSERT INTO sa_sq_out VALUES ('missing', @n)
  SET @s = (SELECT TOP 1 name FROM sa_sq WHERE g = @g + 1 ORDER BY v DESC)
  INSERT INTO sa_sq_out VALUES ('top', @s)
  SET @c = (SELECT COUNT(*) FROM sa_sq WHERE g = @g + 1)
  INSERT INTO sa_sq_out VALUES ('count', @c)
  SET @v = (SELECT v FROM sa_sq WHERE g = @g UNION SELECT v FROM sa_sq WHERE g = @g)
  INSERT INTO sa_sq_out VALUES ('union', @v)
  SET @v = (SELECT v FROM @tv WHERE g = @g)
  INSERT INTO sa_sq_out VALUES ('variable', @v)
  SET @v = (SELECT v FROM #sa_tt WHERE g = @g)
  INSERT INTO sa_sq_out VALUES ('temp', @v)
  SET @v = (SELECT MAX(v) FROM sa_sq) + 1
  INSERT INTO sa_sq_out VALUES ('plus', @v)
  ;WITH big AS (SELECT v FROM sa_sq WHERE v > 5)
  SELECT @c = COUNT(*) FROM big
  SET @v = (SELECT MAX(v) FROM sa_sq WHERE g = @c)
  INSERT INTO sa_sq_out VALUES ('cte', @v)
END
