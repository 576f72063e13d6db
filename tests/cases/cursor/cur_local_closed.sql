-- note: A function that closes and frees its LOCAL cursor, called twice in one query.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_lc_values;
-- fixture: CREATE TABLE cur_lc_values (v INT);
-- fixture: INSERT INTO cur_lc_values VALUES (2), (3), (5);
-- call: SELECT cur_local_closed(3), cur_local_closed(6);
-- result: 1|3
CREATE FUNCTION cur_local_closed (@below INT) RETURNS INT AS
BEGIN
  DECLARE @v INT, @n INT = 0
  DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT v FROM cur_lc_values WHERE v < @below
  OPEN c
  FETCH NEXT FROM c INTO @v
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @n = @n + 1
    FETCH NEXT FROM c INTO @v
  END
  CLOSE c
  DEALLOCATE c
  RETURN @n
END
