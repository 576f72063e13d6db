-- note: INSERT without a column list into a table with an IDENTITY column fills the other columns in their order (VALUES, SELECT, EXEC, OPENJSON; a table of the script, a #table, a table variable); PostgreSQL would put the first value into the identity column.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ii_item CASCADE;
-- call: SET client_min_messages = warning;
-- call: CALL ii_fill(NULL);
-- call: SELECT string_agg(id || ':' || a || ':' || coalesce(b::text, '-'), ',' ORDER BY id) FROM ii_item;
-- result: 5:7|10:20,30:40|3:4
-- result: 1:5:7,2:8:9,3:6:2,4:11:12
CREATE TABLE ii_item (id INT IDENTITY(1, 1) PRIMARY KEY, a INT, b INT)
GO
CREATE PROCEDURE ii_pair @x INT AS
BEGIN
  SELECT @x, @x + 1
END
GO
CREATE PROCEDURE ii_fill @out VARCHAR(60) OUTPUT AS
BEGIN
  CREATE TABLE #work (n INT IDENTITY(10, 10), a INT, b INT)
  DECLARE @pairs TABLE (k INT IDENTITY, a INT, b INT)
  INSERT INTO ii_item VALUES (5, 7)
  INSERT ii_item VALUES (8, 9)
  INSERT INTO ii_item SELECT b, a FROM ii_item WHERE id = 99 UNION ALL SELECT 6, 2
  INSERT INTO ii_item SELECT * FROM OPENJSON(N'[{"a":11,"b":12}]') WITH (a INT '$.a', b INT '$.b')
  INSERT INTO #work VALUES (10, 20), (30, 40)
  INSERT INTO @pairs EXEC ii_pair 3
  SET @out = (SELECT CONCAT(a, ':', b) FROM ii_item WHERE id = 1) + '|'
    + (SELECT STRING_AGG(CONCAT(a, ':', b), ',') WITHIN GROUP (ORDER BY n) FROM #work WHERE n IN (10, 20)) + '|'
    + (SELECT CONCAT(a, ':', b) FROM @pairs WHERE k = 1)
END
GO
