-- note: A function's cursor left open by the RETURN inside its fetch loop: each call opens a portal of its own and closes it at the RETURN, so three calls in one query each run.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_lc_values;
-- fixture: CREATE TABLE cur_lc_values (v INT);
-- fixture: INSERT INTO cur_lc_values VALUES (2), (3), (5);
-- call: BEGIN;
-- call: SELECT cur_local_return(n) FROM generate_series(1, 3) AS n;
-- call: SELECT cur_local_return(9);
-- call: SELECT count(*) FROM pg_cursors;
-- call: COMMIT;
-- result: 2
-- result: 2
-- result: 3
-- result: -1
-- result: 0
CREATE FUNCTION cur_local_return (@min INT) RETURNS INT AS
BEGIN
  DECLARE @v INT
  DECLARE c CURSOR FOR SELECT v FROM cur_lc_values ORDER BY v
  OPEN c
  FETCH NEXT FROM c INTO @v
  WHILE @@FETCH_STATUS = 0
  BEGIN
    IF @v >= @min RETURN @v
    FETCH NEXT FROM c INTO @v
  END
  CLOSE c
  DEALLOCATE c
  RETURN -1
END
