-- note: sp_executesql with parameters returns the rows of its query, in a loop too; an OUTPUT parameter's query returns none
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_dynp_items;
-- fixture: CREATE TABLE rs_dynp_items (id INT PRIMARY KEY, name VARCHAR(20), kind INT);
-- fixture: INSERT INTO rs_dynp_items VALUES (1, 'one', 1), (2, 'two', 2), (3, 'three', 1), (4, 'four', 2);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_dynamic_params(1, NULL, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: FETCH ALL FROM "<unnamed portal 3>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>|<unnamed portal 3>
-- result: 3|three
-- result: 1|one
-- result: 1|2
-- result: 2|2
-- result: 4
CREATE PROCEDURE rs_dynamic_params @kind INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @sql NVARCHAR(500), @k INT = 1, @n INT
  SET @sql = N'SELECT id, name FROM rs_dynp_items WHERE kind = @kind ORDER BY id DESC'
  EXEC sp_executesql @sql, N'@kind INT', @kind = @kind
  WHILE @k <= 2
  BEGIN
    EXEC sp_executesql N'SELECT @k, COUNT(*) FROM rs_dynp_items WHERE kind = @k', N'@k INT', @k
    SET @k = @k + 1
  END
  EXEC sp_executesql N'SELECT @n = MAX(id) FROM rs_dynp_items', N'@n INT OUTPUT', @n = @n OUTPUT
  SELECT @n
END
