-- note: a result set whose query fails in a TRY (a division by zero on its second row) enters the CATCH, which logs ERROR_NUMBER() and returns -1, its cursor NULL as the error closed it; a query that succeeds returns its rows and 0
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_sel_items, tc_sel_log;
-- fixture: CREATE TABLE tc_sel_items (id INT PRIMARY KEY, qty INT);
-- fixture: CREATE TABLE tc_sel_log (id SERIAL, num INT);
-- fixture: INSERT INTO tc_sel_items VALUES (1, 4), (2, 0), (3, 5);
-- call: BEGIN;
-- call: CALL tc_select_error(3, NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: CALL tc_select_error(1, NULL, NULL);
-- call: COMMIT;
-- call: SELECT string_agg(num::TEXT, ' ' ORDER BY id) FROM tc_sel_log;
-- result: <unnamed portal 1>|0
-- result: 3|20
-- result: |-1
-- result: 8134
CREATE PROCEDURE tc_select_error @id INT AS
BEGIN
  SET NOCOUNT ON
  BEGIN TRY
    SELECT id, 100 / qty AS share FROM tc_sel_items WHERE id >= @id ORDER BY id
  END TRY
  BEGIN CATCH
    INSERT INTO tc_sel_log (num) VALUES (ERROR_NUMBER())
    RETURN -1
  END CATCH
  RETURN 0
END
