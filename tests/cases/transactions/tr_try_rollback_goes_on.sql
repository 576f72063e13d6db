-- note: BEGIN TRAN before a TRY whose part rolls back under an IF and goes on, as an OLTP benchmark's new-order procedure does: the ROLLBACK undoes the district's next order id and the order, the statements after it read the district as it left it and return the result set, and the COMMIT after the CATCH part finds the count at 0; without the ROLLBACK the COMMIT keeps the work.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_go_district, tr_go_orders;
-- fixture: CREATE TABLE tr_go_district (d_id INT, d_next_o_id INT);
-- fixture: CREATE TABLE tr_go_orders (o_id INT, o_d_id INT);
-- fixture: INSERT INTO tr_go_district VALUES (1, 10);
-- call: BEGIN;
-- call: CALL tr_try_rollback_goes_on(1, 1, 'go_rolled');
-- call: FETCH ALL FROM go_rolled;
-- call: COMMIT;
-- call: BEGIN;
-- call: CALL tr_try_rollback_goes_on(1, 0, 'go_kept');
-- call: FETCH ALL FROM go_kept;
-- call: COMMIT;
-- call: SELECT d_next_o_id FROM tr_go_district;
-- call: SELECT string_agg(o_id || ':' || o_d_id, ',') FROM tr_go_orders;
-- result: go_rolled|
-- result: 10|10
-- result: go_kept|
-- result: 10|11
-- result: 11
-- result: 10:1
CREATE PROCEDURE dbo.tr_try_rollback_goes_on @d_id INT, @rbk INT AS
BEGIN
  DECLARE @o_id INT, @next INT
  BEGIN TRANSACTION
  BEGIN TRY
    UPDATE dbo.tr_go_district SET @o_id = d_next_o_id, d_next_o_id = d_next_o_id + 1 WHERE d_id = @d_id
    INSERT dbo.tr_go_orders (o_id, o_d_id) VALUES (@o_id, @d_id)
    IF (@rbk = 1) ROLLBACK TRANSACTION
    SELECT @next = d_next_o_id FROM dbo.tr_go_district WHERE d_id = @d_id
    SELECT @o_id AS o_id, @next AS next_o_id
  END TRY
  BEGIN CATCH
    SELECT ERROR_NUMBER() AS n
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
  END CATCH;
  IF @@TRANCOUNT > 0 COMMIT TRANSACTION;
END
