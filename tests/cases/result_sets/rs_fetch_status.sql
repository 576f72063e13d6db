-- note: after a result set inside a cursor loop @@FETCH_STATUS is still the FETCH's: the third pass reads -1 and leaves the loop after two rows (2 passes), where the gathered row's INSERT would read 0 and repeat the last row until the counter stops at 10
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_fs_items;
-- fixture: CREATE TABLE rs_fs_items (id INT PRIMARY KEY);
-- fixture: INSERT INTO rs_fs_items VALUES (1), (2);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_fetch_status('fetched_rows', 'pass_rows');
-- call: FETCH ALL FROM fetched_rows;
-- call: FETCH ALL FROM pass_rows;
-- call: COMMIT;
-- result: fetched_rows|pass_rows
-- result: 0|1
-- result: 0|2
-- result: -1|2
-- result: 2
CREATE PROCEDURE rs_fetch_status AS
BEGIN
  SET NOCOUNT ON
  DECLARE @id INT, @n INT = 0
  DECLARE c CURSOR LOCAL FOR SELECT id FROM rs_fs_items ORDER BY id
  OPEN c
  WHILE @n < 10
  BEGIN
    FETCH NEXT FROM c INTO @id
    SELECT @@FETCH_STATUS AS s, @id AS id
    IF @@FETCH_STATUS <> 0 BREAK
    SET @n = @n + 1
  END
  CLOSE c
  DEALLOCATE c
  SELECT @n AS passes
END
