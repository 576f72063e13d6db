-- note: EXEC @rc = p passes the variable for the return status, so the error path runs after RETURN -1
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- needs: status_check
-- call: CALL pc_order(-5);
-- call: CALL pc_order(5);
-- call: SELECT string_agg(msg, ',' ORDER BY id) FROM pc_log;
-- result: failed,ok,ok,placed
CREATE PROCEDURE pc_order @qty INT AS
BEGIN
  DECLARE @rc INT
  SET @rc = 99
  EXEC @rc = pc_check @qty
  IF @rc <> 0
  BEGIN
    INSERT INTO pc_log (msg) VALUES ('failed')
    RETURN
  END
  EXEC pc_check 1
  INSERT INTO pc_log (msg) VALUES ('placed')
END
