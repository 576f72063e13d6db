-- note: a cursor loop on @@FETCH_STATUS <> -1 and = -1, the comparisons !< and !>, and a sub-query inside a longer value
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ex_nums;
-- fixture: CREATE TABLE ex_nums (n INT);
-- fixture: INSERT INTO ex_nums VALUES (1), (2), (3), (4);
-- call: CALL ex_fetch(NULL);
-- result: 5107
CREATE PROCEDURE ex_fetch @total INT OUTPUT AS
BEGIN
  DECLARE @n INT, @max INT
  DECLARE c CURSOR FOR SELECT n FROM ex_nums ORDER BY n
  SET @max = (SELECT MAX(n) FROM ex_nums) + 1
  SET @total = 0
  OPEN c
  FETCH NEXT FROM c INTO @n
  WHILE @@FETCH_STATUS <> -1
  BEGIN
    IF @n !< 3 SET @total += @n
    IF @n !> 1 SET @total += 100
    FETCH NEXT FROM c INTO @n
  END
  IF @@FETCH_STATUS = -1
    SET @total += @max * 1000
  CLOSE c
  DEALLOCATE c
END
GO
