-- note: A procedure's LOCAL cursor that it never closes, left by a RETURN in its loop or at its end: two calls in one transaction each open their own, and none stays open.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_lc_values;
-- fixture: CREATE TABLE cur_lc_values (v INT);
-- fixture: INSERT INTO cur_lc_values VALUES (2), (3), (5);
-- call: BEGIN;
-- call: CALL cur_local_first(3, NULL);
-- call: CALL cur_local_first(9, NULL);
-- call: SELECT count(*) FROM pg_cursors;
-- call: COMMIT;
-- result: 3
-- result: -1
-- result: 0
CREATE PROCEDURE cur_local_first @min INT, @found INT OUTPUT AS
BEGIN
  DECLARE @v INT
  DECLARE c CURSOR LOCAL FOR SELECT v FROM cur_lc_values ORDER BY v
  SET @found = -1
  OPEN c
  FETCH NEXT FROM c INTO @v
  WHILE @@FETCH_STATUS = 0
  BEGIN
    IF @v >= @min
    BEGIN
      SET @found = @v
      RETURN
    END
    FETCH NEXT FROM c INTO @v
  END
END
