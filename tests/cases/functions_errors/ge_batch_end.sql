-- note: without XACT_ABORT a statement whose @@ERROR is read goes on after an error that ends only the statement in T-SQL (a CHECK: 547, logged), but not after one that ends the batch whatever XACT_ABORT says: text that is no number for an INT (245) ends the call with the error, before the log
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_be_items, ge_be_log, ge_be_seen;
-- fixture: CREATE TABLE ge_be_items (id SERIAL, qty INT CHECK (qty > 0));
-- fixture: CREATE TABLE ge_be_log (id SERIAL, qty VARCHAR(10), err INT);
-- fixture: CREATE TABLE ge_be_seen (num INT);
-- call: CALL ge_batch_end('5');
-- call: CALL ge_batch_end('-1');
-- call: DO $$ DECLARE d TEXT; BEGIN CALL ge_batch_end('abc'); EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO ge_be_seen VALUES (error_number_of(SQLSTATE, d, SQLERRM)); END $$;
-- call: SELECT string_agg(qty || ':' || err, ' ' ORDER BY id) FROM ge_be_log;
-- call: SELECT string_agg(qty::TEXT, ',' ORDER BY id) FROM ge_be_items;
-- call: SELECT num FROM ge_be_seen;
-- result: 5:0 -1:547
-- result: 5
-- result: 245
CREATE PROCEDURE dbo.ge_batch_end @qty VARCHAR(10) AS
BEGIN
  DECLARE @err INT
  INSERT INTO dbo.ge_be_items (qty) VALUES (CAST(@qty AS INT))
  SET @err = @@ERROR
  INSERT INTO dbo.ge_be_log (qty, err) VALUES (@qty, @err)
END
