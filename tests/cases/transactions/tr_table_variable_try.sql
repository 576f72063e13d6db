-- note: an invoicing procedure fills a table variable before its BEGIN TRAN inside a TRY part: the CATCH's IF XACT_STATE() <> 0 ROLLBACK still converts, so the caller gets the real error (not "not converted: ROLLBACK"), the transaction's work is undone, and a run without error invoices both open orders.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_tv_orders, tr_tv_invoices, tr_tv_log;
-- fixture: CREATE TABLE tr_tv_log (message TEXT);
-- call: SET client_min_messages = warning;
-- call: INSERT INTO tr_tv_orders VALUES (1, FALSE), (2, FALSE), (3, TRUE);
-- call: DO $$ BEGIN CALL tr_table_variable_try(1); EXCEPTION WHEN OTHERS THEN INSERT INTO tr_tv_log VALUES (SQLERRM); END $$;
-- call: SELECT message FROM tr_tv_log;
-- call: SELECT count(*) FROM tr_tv_invoices;
-- call: CALL tr_table_variable_try(0);
-- call: SELECT string_agg(order_id::text, ',' ORDER BY order_id) FROM tr_tv_invoices;
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM tr_tv_orders WHERE invoiced;
-- result: invoice run failed
-- result: 0
-- result: 1,2
-- result: 1,2,3
CREATE TABLE dbo.tr_tv_orders (id INT PRIMARY KEY, invoiced BIT NOT NULL)
GO
CREATE TABLE dbo.tr_tv_invoices (id INT IDENTITY(1, 1) PRIMARY KEY, order_id INT)
GO
CREATE PROCEDURE tr_table_variable_try @fail INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @ToInvoice TABLE (order_id INT)
  BEGIN TRY
    INSERT @ToInvoice (order_id) SELECT id FROM dbo.tr_tv_orders WHERE invoiced = 0
    BEGIN TRAN
    INSERT INTO dbo.tr_tv_invoices (order_id) SELECT order_id FROM @ToInvoice
    UPDATE dbo.tr_tv_orders SET invoiced = 1 WHERE id IN (SELECT order_id FROM @ToInvoice)
    IF @fail = 1 RAISERROR('invoice run failed', 16, 1)
    COMMIT
  END TRY
  BEGIN CATCH
    IF XACT_STATE() <> 0 ROLLBACK
    PRINT 'invoicing failed: ' + ERROR_MESSAGE();
    THROW;
  END CATCH
END
