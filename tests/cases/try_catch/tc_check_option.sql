-- note: A row that a view's WITH CHECK OPTION refuses, through INSERT or UPDATE, is error 550 in a CATCH part (not 50000), and the table keeps its rows.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS tc_chk_small; DROP TABLE IF EXISTS tc_chk_orders;
-- fixture: CREATE TABLE tc_chk_orders (id INT PRIMARY KEY, qty INT);
-- fixture: CREATE VIEW tc_chk_small AS SELECT id, qty FROM tc_chk_orders WHERE qty < 10 WITH CHECK OPTION;
-- fixture: INSERT INTO tc_chk_orders VALUES (1, 5);
-- call: BEGIN;
-- call: CALL tc_check_option(1, 'chk1');
-- call: FETCH ALL FROM chk1;
-- call: CALL tc_check_option(2, 'chk2');
-- call: FETCH ALL FROM chk2;
-- call: CALL tc_check_option(3, 'chk3');
-- call: FETCH ALL FROM chk3;
-- call: COMMIT;
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM tc_chk_orders;
-- result: chk1
-- result: 550|16
-- result: chk2
-- result: 550|16
-- result: chk3
-- result: 0|0
-- result: 1:5,2:7
CREATE PROCEDURE tc_check_option @kind INT AS
BEGIN
  DECLARE @num INT = 0, @severity INT = 0
  BEGIN TRY
    IF @kind = 1 INSERT INTO dbo.tc_chk_small (id, qty) VALUES (2, 50)
    IF @kind = 2 UPDATE dbo.tc_chk_small SET qty = 20 WHERE id = 1
    IF @kind = 3 INSERT INTO dbo.tc_chk_small (id, qty) VALUES (2, 7)
  END TRY
  BEGIN CATCH
    SELECT @num = ERROR_NUMBER(), @severity = ERROR_SEVERITY()
  END CATCH
  SELECT @num AS num, @severity AS severity
END
