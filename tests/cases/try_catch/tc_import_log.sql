-- note: A TRY part that opens no transaction keeps what its statements did before the error: the import_log row stays when the INSERT ... SELECT fails on a NULL, and the CATCH part logs the error.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_il_log, tc_il_orders, tc_il_staging, tc_il_errors;
-- fixture: CREATE TABLE tc_il_log (id SERIAL, note VARCHAR(50));
-- fixture: CREATE TABLE tc_il_orders (id INT PRIMARY KEY, qty INT NOT NULL);
-- fixture: CREATE TABLE tc_il_staging (id INT, qty INT);
-- fixture: CREATE TABLE tc_il_errors (num INT, msg VARCHAR(200));
-- fixture: INSERT INTO tc_il_staging VALUES (1, 5), (2, NULL);
-- call: CALL tc_import_log('first');
-- call: UPDATE tc_il_staging SET qty = 7 WHERE id = 2;
-- call: CALL tc_import_log('second');
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tc_il_log;
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM tc_il_orders;
-- call: SELECT num || ' ' || msg FROM tc_il_errors;
-- result: first,second,done
-- result: 1:5,2:7
-- result: 515 null value in column "qty" of relation "tc_il_orders" violates not-null constraint
CREATE PROCEDURE dbo.tc_import_log @batch VARCHAR(20) AS
BEGIN
  BEGIN TRY
    INSERT INTO dbo.tc_il_log (note) VALUES (@batch)
    INSERT INTO dbo.tc_il_orders (id, qty) SELECT id, qty FROM dbo.tc_il_staging
    INSERT INTO dbo.tc_il_log (note) VALUES ('done')
  END TRY
  BEGIN CATCH
    INSERT INTO dbo.tc_il_errors (num, msg) VALUES (ERROR_NUMBER(), ERROR_MESSAGE())
  END CATCH
END
