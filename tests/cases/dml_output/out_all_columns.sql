-- note: UPDATE ... OUTPUT inserted.*, deleted.* without INTO returns each row after and before the update, the columns of both under their own names (today "column specified more than once"); an item beside them keeps its alias
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS out_all_item;
-- fixture: CREATE TABLE out_all_item (id INT, qty INT);
-- fixture: INSERT INTO out_all_item VALUES (1, 10), (2, 20);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL out_all_columns(5, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 2|25|2|20
-- result: 2|30|25|5
CREATE PROCEDURE out_all_columns @step INT AS
BEGIN
  UPDATE out_all_item SET qty = qty + @step OUTPUT inserted.*, deleted.* WHERE id = 2
  UPDATE out_all_item SET qty = qty + @step OUTPUT inserted.*, deleted.qty AS old_qty, @step AS step WHERE id = 2
END
