-- note: BEGIN TRAN before a TRY whose part rolls back under an IF up to a RETURN, else commits and goes on to return a result set: the statements after the COMMIT run in a sub-block, so an error there (10 / 0) leaves the committed order and reaches the CATCH part with the count at 0; an error before the COMMIT (the CHECK) undoes the order. Each path sends one result set at most, in the one cursor.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_cs_orders, tr_cs_errors;
-- fixture: CREATE TABLE tr_cs_orders (item INT CHECK (item >= 0));
-- fixture: CREATE TABLE tr_cs_errors (item INT, num INT);
-- call: BEGIN;
-- call: CALL tr_try_commit_then_select(6, 1, 'cs_rolled');
-- call: FETCH ALL FROM cs_rolled;
-- call: COMMIT;
-- call: BEGIN;
-- call: CALL tr_try_commit_then_select(5, 0, 'cs_done');
-- call: FETCH ALL FROM cs_done;
-- call: COMMIT;
-- call: CALL tr_try_commit_then_select(0, 0);
-- call: CALL tr_try_commit_then_select(-1, 0);
-- call: SELECT string_agg(item::text, ',' ORDER BY item) FROM tr_cs_orders;
-- call: SELECT string_agg(item || ' ' || num, ',' ORDER BY item) FROM tr_cs_errors;
-- result: cs_rolled|1
-- result: rolled
-- result: cs_done|0
-- result: done 2
-- result: |0
-- result: |0
-- result: 0,5
-- result: -1 547,0 8134
CREATE PROCEDURE dbo.tr_try_commit_then_select @item INT, @cancel INT AS
BEGIN
  DECLARE @ratio INT
  BEGIN TRAN
  BEGIN TRY
    INSERT INTO dbo.tr_cs_orders (item) VALUES (@item)
    IF @cancel = 1
    BEGIN
      ROLLBACK
      SELECT 'rolled' AS r
      RETURN 1
    END
    COMMIT
    SET @ratio = 10 / @item
    SELECT 'done ' + CAST(@ratio AS VARCHAR(10)) AS r
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK
    INSERT INTO dbo.tr_cs_errors (item, num) VALUES (@item, ERROR_NUMBER())
  END CATCH
  RETURN 0
END
