-- note: A lock test: SET @old = locked, locked = 1 reads the row before the update (0, then 1 on the second call); no row updated keeps the variable's value, and @@ROWCOUNT counts the rows.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS uv_locks;
-- fixture: CREATE TABLE uv_locks (id INT, locked INT);
-- fixture: INSERT INTO uv_locks VALUES (1, 0), (2, 0);
-- call: CALL uv_lock(1, NULL, NULL);
-- call: CALL uv_lock(1, NULL, NULL);
-- call: CALL uv_lock(9, NULL, NULL);
-- call: SELECT string_agg(id || '=' || locked, ',' ORDER BY id) FROM uv_locks;
-- result: 0|1
-- result: 1|1
-- result: -1|0
-- result: 1=1,2=0
CREATE PROCEDURE uv_lock @id INT, @old INT OUTPUT, @rows INT OUTPUT AS
BEGIN
  SET @old = -1
  UPDATE uv_locks
    SET @old = locked,
        locked = 1
    WHERE id = @id
  SET @rows = @@ROWCOUNT
END
GO
