-- note: an invoice number taken as MAX(invoice_no) + 1 between sp_getapplock with @LockOwner = 'Session' and sp_releaseapplock: the release inside the call holds the lock until the call's transaction ends, so that the second session, which waits for it, reads the first one's committed invoice and numbers on (2), as SQL Server's committed statements let it; a lock freed at the release, before the commit, would let it read the old maximum and number 1 twice
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE EXTENSION IF NOT EXISTS dblink;
-- fixture: DROP TABLE IF EXISTS lk_ai_invoices;
-- fixture: CREATE TABLE lk_ai_invoices (invoice_no INT, customer INT);
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lk_applock_invoice(10, 'a_invoice');
-- call: FETCH ALL FROM a_invoice;
-- call: SELECT dblink_connect('lk_ai', 'host=' || current_setting('unix_socket_directories') || ' port=' || current_setting('port') || ' dbname=' || current_database() || ' user=' || current_user);
-- call: SELECT dblink_exec('lk_ai', 'BEGIN');
-- call: SELECT dblink_send_query('lk_ai', 'CALL lk_applock_invoice(20, ''b_invoice'')');
-- call: DO $$ BEGIN FOR i IN 1..3000 LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'); PERFORM pg_sleep(0.01); END LOOP; END $$;
-- call: COMMIT;
-- call: SELECT * FROM dblink_get_result('lk_ai') AS r(cur TEXT);
-- call: SELECT * FROM dblink_get_result('lk_ai') AS r(cur TEXT);
-- call: SELECT * FROM dblink('lk_ai', 'FETCH ALL FROM b_invoice') AS r(invoice_no INT, code INT);
-- call: SELECT dblink_exec('lk_ai', 'COMMIT');
-- call: SELECT dblink_disconnect('lk_ai');
-- call: SELECT string_agg(invoice_no || ':' || customer, ',' ORDER BY customer) FROM lk_ai_invoices;
-- result: a_invoice
-- result: 1|0
-- result: OK
-- result: BEGIN
-- result: 1
-- result: b_invoice
-- result: 2|1
-- result: COMMIT
-- result: OK
-- result: 1:10,2:20
CREATE PROCEDURE lk_applock_invoice @customer INT AS
BEGIN
  SET NOCOUNT ON
  DECLARE @r INT, @no INT
  EXEC @r = sp_getapplock @Resource = 'invoice_no', @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = -1
  SELECT @no = ISNULL(MAX(invoice_no), 0) + 1 FROM dbo.lk_ai_invoices
  INSERT INTO dbo.lk_ai_invoices (invoice_no, customer) VALUES (@no, @customer)
  EXEC sp_releaseapplock @Resource = 'invoice_no', @LockOwner = 'Session'
  SELECT @no AS invoice_no, @r AS code
END
