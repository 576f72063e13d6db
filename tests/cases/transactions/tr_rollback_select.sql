-- note: A ROLLBACK in the transaction's own walk followed by a result set and a RETURN: the SELECT runs after the undo, so it counts the rows as the ROLLBACK left them, and its cursor outlives the block.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rsel_items;
-- fixture: CREATE TABLE tr_rsel_items (id INT);
-- fixture: INSERT INTO tr_rsel_items VALUES (1);
-- call: BEGIN;
-- call: CALL tr_rollback_select(2, 1);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM tr_rsel_items;
-- result: <unnamed portal 1>|1
-- result: 1
-- result: 1
CREATE PROCEDURE tr_rollback_select @id INT, @cancel INT AS
BEGIN
  BEGIN TRAN
  INSERT INTO tr_rsel_items (id) VALUES (@id)
  IF @cancel = 1
  BEGIN
    ROLLBACK TRAN
    SELECT COUNT(*) AS n FROM tr_rsel_items
    RETURN 1
  END
  COMMIT TRAN
  RETURN 0
END
