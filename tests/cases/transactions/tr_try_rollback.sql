-- note: BEGIN TRAN before a TRY whose part rolls back under an IF, returns a result set and a status, and commits as its last statement; the CATCH part tests @@TRANCOUNT before its ROLLBACK. The ROLLBACK undoes the order and the rows after it run; an error undoes the order and logs it; without either the COMMIT keeps it.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_tr_orders, tr_tr_errors;
-- fixture: CREATE TABLE tr_tr_orders (item INT CHECK (item > 0));
-- fixture: CREATE TABLE tr_tr_errors (item INT, num INT);
-- call: BEGIN;
-- call: CALL tr_try_rollback(6, 1);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- call: CALL tr_try_rollback(5, 0);
-- call: CALL tr_try_rollback(-1, 0);
-- call: SELECT string_agg(item::text, ',') FROM tr_tr_orders;
-- call: SELECT item || ' ' || num FROM tr_tr_errors;
-- result: <unnamed portal 1>|1
-- result: rolled 6
-- result: |0
-- result: |0
-- result: 5
-- result: -1 547
CREATE PROCEDURE dbo.tr_try_rollback @item INT, @cancel INT AS
BEGIN
  BEGIN TRAN
  BEGIN TRY
    INSERT INTO dbo.tr_tr_orders (item) VALUES (@item)
    IF @cancel = 1
    BEGIN
      ROLLBACK
      SELECT 'rolled ' + CAST(@item AS VARCHAR(10)) AS r
      RETURN 1
    END
    COMMIT
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK
    INSERT INTO dbo.tr_tr_errors (item, num) VALUES (@item, ERROR_NUMBER())
  END CATCH
  RETURN 0
END
