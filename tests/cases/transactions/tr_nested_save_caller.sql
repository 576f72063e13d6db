-- note: The nested-transaction template called inside the caller's transaction and TRY: the callee's failed row is undone, the caller's own row stays with its COMMIT, and the caller's CATCH reads the callee's error, 515 (a NOT NULL violation), not 50000.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_ns_items, tr_ns_seen;
-- fixture: CREATE TABLE tr_ns_items (id INT PRIMARY KEY, name VARCHAR(20) NOT NULL);
-- fixture: CREATE TABLE tr_ns_seen (n SERIAL, state VARCHAR(5));
-- needs: tr_nested_save
-- call: CALL tr_nested_save_caller(10, NULL, NULL);
-- call: CALL tr_nested_save_caller(20, 'b', NULL);
-- call: SELECT string_agg(id || ':' || name, ',' ORDER BY id) FROM tr_ns_items;
-- result: 515
-- result: 0
-- result: 10:first,20:first,21:b
CREATE PROCEDURE dbo.tr_nested_save_caller @id INT, @name VARCHAR(20), @err INT OUTPUT
AS
BEGIN
  DECLARE @next INT = @id + 1
  SET @err = 0
  BEGIN TRAN
  INSERT INTO tr_ns_items (id, name) VALUES (@id, 'first')
  BEGIN TRY
    EXEC dbo.tr_nested_save @next, @name
  END TRY
  BEGIN CATCH
    SET @err = ERROR_NUMBER()
  END CATCH
  COMMIT
END
