-- note: INSERT ... EXEC of a procedure of the script: its cursor's rows are fetched and inserted.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ie_items;
-- fixture: CREATE TABLE ie_items (id INT, qty INT);
-- fixture: INSERT INTO ie_items VALUES (1, 5), (2, 50), (3, 500);
-- needs: ie_rows
-- call: SET client_min_messages = warning;
-- call: CALL ie_total(10, NULL, NULL);
-- result: 3|1050
CREATE PROCEDURE ie_total @min INT, @count INT OUTPUT, @total INT OUTPUT AS
BEGIN
  CREATE TABLE #r (id INT, qty INT)
  INSERT INTO #r (id, qty) EXEC ie_rows @min
  INSERT #r EXEC dbo.ie_rows @min = 100
  SELECT @count = COUNT(*), @total = SUM(qty) FROM #r
END
GO
