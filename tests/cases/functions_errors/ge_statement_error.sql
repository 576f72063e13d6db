-- note: a statement followed by a check of @@ERROR goes on after its error, as outside a TRY in T-SQL: the duplicate key's INSERT ... SELECT keeps none of its rows, the call logs 'error 2627' and runs on (today the call fails); a statement that succeeds gives 0; @@ROWCOUNT read before @@ERROR in one SELECT is the UPDATE's, 0 when it fails (a CHECK: 547)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ge_se_customers, ge_se_staging, ge_se_log;
-- fixture: CREATE TABLE ge_se_customers (id INT PRIMARY KEY, name VARCHAR(20) CHECK (length(name) < 4));
-- fixture: CREATE TABLE ge_se_staging (batch INT, id INT, name VARCHAR(20));
-- fixture: CREATE TABLE ge_se_log (n SERIAL, msg VARCHAR(40));
-- fixture: INSERT INTO ge_se_customers VALUES (1, 'a');
-- fixture: INSERT INTO ge_se_staging VALUES (1, 2, 'b'), (1, 1, 'dup'), (2, 3, 'c'), (3, 4, 'd');
-- call: CALL ge_statement_error(1);
-- call: CALL ge_statement_error(2);
-- call: CALL ge_statement_error(3);
-- call: SELECT string_agg(id || ':' || name, ' ' ORDER BY id) FROM ge_se_customers;
-- call: SELECT string_agg(msg, ', ' ORDER BY n) FROM ge_se_log;
-- result: 1:a!! 3:c! 4:d
-- result: error 2627, updated 1 error 0, updated 2 error 0, updated 0 error 547
CREATE PROCEDURE ge_statement_error @batch INT AS
BEGIN
  DECLARE @err INT, @n INT
  INSERT INTO ge_se_customers (id, name) SELECT id, name FROM ge_se_staging WHERE batch = @batch ORDER BY id DESC
  SET @err = @@ERROR
  IF @err <> 0
    INSERT INTO ge_se_log (msg) VALUES ('error ' + CAST(@err AS VARCHAR(10)))
  UPDATE ge_se_customers SET name = name + '!' WHERE id <= @batch + 1
  SELECT @n = @@ROWCOUNT, @err = @@ERROR
  INSERT INTO ge_se_log (msg) VALUES ('updated ' + CAST(@n AS VARCHAR(10)) + ' error ' + CAST(@err AS VARCHAR(10)))
END
