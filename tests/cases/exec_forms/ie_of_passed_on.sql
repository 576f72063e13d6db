-- note: INSERT ... EXEC of a procedure that passes on the result set of another: the rows of the innermost query arrive.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ie_items;
-- fixture: CREATE TABLE ie_items (id INT, qty INT);
-- fixture: INSERT INTO ie_items VALUES (1, 5), (2, 50), (3, 500);
-- needs: ie_rows ie_passed_on
-- call: SET client_min_messages = warning;
-- call: CALL ie_of_passed_on(NULL, NULL);
-- result: 2|550
CREATE PROCEDURE ie_of_passed_on @count INT OUTPUT, @total INT OUTPUT AS
BEGIN
  CREATE TABLE #r (id INT, qty INT)
  INSERT INTO #r EXEC dbo.ie_passed_on 10
  SELECT @count = COUNT(*), @total = SUM(qty) FROM #r
END
GO
