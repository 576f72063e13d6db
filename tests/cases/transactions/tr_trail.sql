-- note: A table variable keeps its rows through a ROLLBACK, as T-SQL's take no part in transactions: the trail filled before the TRY and inside its transaction is read in the CATCH part after the ROLLBACK, with the identity values it had, also when the error comes before the TRY writes it; the data table's row is undone. A call without an error commits and logs nothing.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_tl_data, tr_tl_log;
-- fixture: CREATE TABLE tr_tl_data (v INT);
-- fixture: CREATE TABLE tr_tl_log (id SERIAL, msg VARCHAR(100));
-- call: SET client_min_messages = warning;
-- call: CALL tr_trail(0);
-- call: CALL tr_trail(1);
-- call: CALL tr_trail(2);
-- call: SELECT string_agg(v::text, ',') FROM tr_tl_data;
-- call: SELECT string_agg(msg, ',' ORDER BY id) FROM tr_tl_log;
-- result: 1
-- result: 1 called,2 start,3 item 1,4 failed at 1,1 called,2 failed at 2
CREATE PROCEDURE tr_trail @fail INT AS
BEGIN
  DECLARE @trail TABLE (id INT IDENTITY(1,1), msg VARCHAR(100))
  DECLARE @x INT
  INSERT INTO @trail (msg) VALUES ('called')
  BEGIN TRY
    IF @fail = 2 SET @x = 2 / 0
    BEGIN TRAN
    INSERT INTO @trail (msg) VALUES ('start')
    INSERT INTO tr_tl_data (v) VALUES (1)
    INSERT INTO @trail (msg) VALUES ('item ' + CAST(@fail AS VARCHAR(10)))
    IF @fail = 1 INSERT INTO tr_tl_data (v) VALUES (1 / 0)
    COMMIT
  END TRY
  BEGIN CATCH
    ROLLBACK
    INSERT INTO @trail (msg) VALUES ('failed at ' + CAST(@fail AS VARCHAR(10)))
    INSERT INTO tr_tl_log (msg) SELECT CAST(id AS VARCHAR(10)) + ' ' + msg FROM @trail ORDER BY id
  END CATCH
END
