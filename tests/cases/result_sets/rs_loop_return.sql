-- note: a RETURN inside a WHILE loop returns the rows the loop's queries gathered up to it: the row it selected right before (status 2) and the passes of a query that stands after it in the loop (1 and 2), not no result set
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rs_lr_q;
-- fixture: CREATE TABLE rs_lr_q (id INT PRIMARY KEY, status INT);
-- fixture: INSERT INTO rs_lr_q VALUES (1, 0), (2, 0);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL rs_loop_return(1, 'done_rows', 'pass_rows');
-- call: FETCH ALL FROM done_rows;
-- call: FETCH ALL FROM pass_rows;
-- call: COMMIT;
-- result: done_rows|pass_rows
-- result: 1|2
-- result: 1
-- result: 2
CREATE PROCEDURE rs_loop_return @id INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @pass INT = 0
  WHILE 1 = 1
  BEGIN
    SET @pass = @pass + 1
    IF EXISTS (SELECT 1 FROM rs_lr_q WHERE id = @id AND status >= 2)
    BEGIN
      SELECT id, status FROM rs_lr_q WHERE id = @id
      RETURN
    END
    SELECT @pass AS pass
    UPDATE rs_lr_q SET status = status + 1 WHERE id = @id
  END
END
