-- note: SET ROWCOUNT @n set in a branch limits an UPDATE and an INSERT ... SELECT that follow; @n = 0 means no limit
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_stock;
-- fixture: DROP TABLE IF EXISTS rc_log;
-- fixture: CREATE TABLE rc_stock (id INT PRIMARY KEY, done INT NOT NULL);
-- fixture: CREATE TABLE rc_log (id INT);
-- fixture: INSERT INTO rc_stock SELECT g, 0 FROM generate_series(1, 6) g;
-- call: CALL rc_batch(2);
-- call: CALL rc_batch(0);
-- call: SELECT (SELECT count(*) FROM rc_stock WHERE done = 1) || ',' || (SELECT count(*) FROM rc_stock WHERE done = 2) || ',' || (SELECT count(*) FROM rc_log);
-- result: 2,4,8
CREATE PROCEDURE rc_batch @n INT AS
BEGIN
  SET NOCOUNT ON
  IF @n >= 0
    SET ROWCOUNT @n
  UPDATE rc_stock SET done = CASE WHEN @n = 0 THEN 2 ELSE 1 END WHERE done = 0
  INSERT INTO rc_log (id) SELECT id FROM rc_stock ORDER BY id
  SET ROWCOUNT 0
END
