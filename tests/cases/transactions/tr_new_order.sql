-- note: BEGIN TRAN before the TRY, IF @@TRANCOUNT > 0 ROLLBACK in the CATCH part and IF @@TRANCOUNT > 0 COMMIT after it, as an OLTP benchmark writes its new-order procedure: an error undoes the work since BEGIN TRAN, the CATCH part's row stays and the COMMIT is skipped; without an error the COMMIT keeps the order.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_no_district, tr_no_orders, tr_no_lines, tr_no_errors;
-- fixture: CREATE TABLE tr_no_district (id INT, next_o_id INT);
-- fixture: CREATE TABLE tr_no_orders (o_id INT, item INT);
-- fixture: CREATE TABLE tr_no_lines (o_id INT, item INT CHECK (item > 0));
-- fixture: CREATE TABLE tr_no_errors (o_id INT, num INT);
-- fixture: INSERT INTO tr_no_district VALUES (1, 10);
-- call: CALL tr_new_order(1, 5);
-- call: CALL tr_new_order(1, -1);
-- call: SELECT next_o_id FROM tr_no_district;
-- call: SELECT string_agg(o_id || ':' || item, ',') FROM tr_no_orders;
-- call: SELECT string_agg(o_id || ':' || item, ',') FROM tr_no_lines;
-- call: SELECT o_id || ' ' || num FROM tr_no_errors;
-- result: 11
-- result: 10:5
-- result: 10:5
-- result: 11 547
CREATE PROCEDURE dbo.tr_new_order @d_id INT, @item INT AS
BEGIN
  DECLARE @o_id INT
  BEGIN TRANSACTION
  BEGIN TRY
    SELECT @o_id = next_o_id FROM dbo.tr_no_district WHERE id = @d_id
    UPDATE dbo.tr_no_district SET next_o_id = next_o_id + 1 WHERE id = @d_id
    INSERT dbo.tr_no_orders (o_id, item) VALUES (@o_id, @item)
    INSERT dbo.tr_no_lines (o_id, item) VALUES (@o_id, @item)
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0
      ROLLBACK TRANSACTION;
    INSERT INTO dbo.tr_no_errors (o_id, num) VALUES (@o_id, ERROR_NUMBER())
  END CATCH;
  IF @@TRANCOUNT > 0
    COMMIT TRANSACTION;
END
