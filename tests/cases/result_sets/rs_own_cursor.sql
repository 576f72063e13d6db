-- note: the routine's own cursor cur keeps its name; the result set's cursor takes another.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_own_items;
-- fixture: CREATE TABLE rs_own_items (id INT PRIMARY KEY, qty INT);
-- fixture: INSERT INTO rs_own_items VALUES (1, 2), (2, 3), (3, 5);
-- call: BEGIN;
-- call: CALL rs_own_cursor(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 10|3
CREATE PROCEDURE rs_own_cursor AS
BEGIN
  SET NOCOUNT ON
  DECLARE @total INT = 0, @qty INT, @rows INT = 0
  DECLARE cur CURSOR FOR SELECT qty FROM rs_own_items ORDER BY id
  OPEN cur
  FETCH NEXT FROM cur INTO @qty
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @total = @total + @qty
    SET @rows = @rows + 1
    FETCH NEXT FROM cur INTO @qty
  END
  CLOSE cur
  DEALLOCATE cur
  SELECT @total AS total, @rows AS counted
END
