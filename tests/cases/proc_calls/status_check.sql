-- note: RETURN with a value sets the return status parameter, 0 when the procedure ends without one
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS pc_log;
-- fixture: CREATE TABLE pc_log (id SERIAL PRIMARY KEY, msg VARCHAR(20));
-- fixture: DROP TABLE IF EXISTS pc_items;
-- fixture: CREATE TABLE pc_items (id INT PRIMARY KEY, name VARCHAR(20));
-- fixture: INSERT INTO pc_items VALUES (1, 'one'), (2, 'two'), (3, 'three');
-- call: CALL pc_check(-1);
-- call: CALL pc_check(1);
-- result: -1
-- result: 0
CREATE PROCEDURE pc_check @qty INT AS
BEGIN
  IF @qty < 0
    RETURN -1
  INSERT INTO pc_log (msg) VALUES ('ok')
END
