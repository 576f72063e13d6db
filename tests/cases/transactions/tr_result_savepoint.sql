-- note: a preview that changes rows after SAVE TRAN, returns them and rolls back to the savepoint: the client fetches the rows as they were before the ROLLBACK (5 - 7 = -2), the table keeps its 5, and the result set after the ROLLBACK reads it so.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rs_stock;
-- fixture: CREATE TABLE tr_rs_stock (id INT, qty INT);
-- call: SET client_min_messages = warning;
-- call: DELETE FROM tr_rs_stock; INSERT INTO tr_rs_stock VALUES (1, 5), (2, 9);
-- call: BEGIN;
-- call: CALL tr_result_savepoint(7, 'rs1', 'rs2');
-- call: FETCH ALL FROM rs1;
-- call: FETCH ALL FROM rs2;
-- call: COMMIT;
-- result: rs1|rs2
-- result: 1|-2
-- result: 2|2
-- result: 1|5
-- result: 2|9
CREATE PROCEDURE tr_result_savepoint @qty INT AS
BEGIN
  SAVE TRAN preview
  UPDATE dbo.tr_rs_stock SET qty = qty - @qty
  SELECT id, qty FROM dbo.tr_rs_stock ORDER BY id
  ROLLBACK TRAN preview
  SELECT id, qty FROM dbo.tr_rs_stock ORDER BY id
END
