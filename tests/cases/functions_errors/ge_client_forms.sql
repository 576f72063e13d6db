-- note: what a client reads of each error form when a call fails: THROW's number and state in the detail, RAISERROR at 16 and 1 without one, another severity or state in it, a duplicate key as PostgreSQL's SQLSTATE and detail, which error_number_of reads as 2627 for a PRIMARY KEY and 2601 for a unique index; a failed call keeps none of its work (the log row it wrote before the error), where SQL Server keeps it
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_cf_keys, ge_cf_log, ge_cf_seen;
-- fixture: CREATE TABLE ge_cf_keys (id INT PRIMARY KEY, code VARCHAR(5)); CREATE UNIQUE INDEX ge_cf_keys_code ON ge_cf_keys (code); INSERT INTO ge_cf_keys VALUES (1, 'x');
-- fixture: CREATE TABLE ge_cf_log (id SERIAL, kind INT);
-- fixture: CREATE TABLE ge_cf_seen (kind INT, state TEXT, detail TEXT, num INT, severity INT, st INT);
-- call: SET client_min_messages = warning;
-- call: DO $$ DECLARE d TEXT; BEGIN FOR k IN 1..6 LOOP BEGIN CALL ge_client_forms(k); EXCEPTION WHEN OTHERS THEN GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL; INSERT INTO ge_cf_seen VALUES (k, SQLSTATE, coalesce(nullif(d, ''), '-'), error_number_of(SQLSTATE, d, SQLERRM), error_severity_of(SQLSTATE, d), error_state_of(SQLSTATE, d)); END; END LOOP; END $$;
-- call: SELECT * FROM ge_cf_seen ORDER BY kind;
-- call: SELECT string_agg(kind::TEXT, ',' ORDER BY id) FROM ge_cf_log;
-- result: 1|P0001|T-SQL error 50001, state 3|50001|16|3
-- result: 2|P0001|-|50000|16|1
-- result: 3|P0001|T-SQL error 50000, severity 11, state 7|50000|11|7
-- result: 4|23505|Key (id)=(1) already exists.|2627|14|1
-- result: 5|23505|Key (code)=(x) already exists.|2601|14|1
-- result: 6
CREATE PROCEDURE dbo.ge_client_forms @kind INT AS
BEGIN
  SET NOCOUNT ON;
  INSERT INTO dbo.ge_cf_log (kind) VALUES (@kind);
  IF @kind = 1
    THROW 50001, 'Unknown referrer', 3;
  IF @kind = 2
    RAISERROR('Customer %d has no name', 16, 1, @kind);
  IF @kind = 3
    RAISERROR('Quantity %d is not valid', 11, 7, @kind);
  IF @kind = 4
    INSERT INTO dbo.ge_cf_keys (id, code) VALUES (1, 'a');
  IF @kind = 5
    INSERT INTO dbo.ge_cf_keys (id, code) VALUES (2, 'x');
  PRINT 'Kind ' + CAST(@kind AS VARCHAR(10)) + ' done';
END
