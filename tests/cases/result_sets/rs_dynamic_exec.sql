-- note: rows of EXEC (@sql) whose text begins with SELECT are the procedure's result set; PostgreSQL's EXECUTE alone drops them
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_dyn_items;
-- fixture: CREATE TABLE rs_dyn_items (id INT PRIMARY KEY, name VARCHAR(20), qty INT);
-- fixture: INSERT INTO rs_dyn_items VALUES (1, 'one', 4), (2, 'two', 0), (3, 'three', 7);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_dynamic_exec('qty', 1, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 3|three|7
-- result: 1|one|4
-- result: 2
CREATE PROCEDURE rs_dynamic_exec @sort NVARCHAR(20), @min INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @sql NVARCHAR(MAX) = N''
  SET @sql = N'SELECT id, name, qty FROM rs_dyn_items WHERE qty >= ' + CAST(@min AS NVARCHAR(10))
  SET @sql = @sql + N' ORDER BY ' + @sort + N' DESC'
  EXEC (@sql)
  EXEC (N'UPDATE rs_dyn_items SET qty = qty + 1 WHERE qty = 0')
  EXEC (N'/* what is left */ SELECT COUNT(*) FROM rs_dyn_items WHERE qty > 0 AND qty < 5')
END
