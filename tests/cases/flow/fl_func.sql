-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE FUNCTION fl_func (@a INT) RETURNS INT AS
BEGIN
  IF @a > 0
    RETURN 1
  ELSE IF @a < 0
    RETURN -1
  RETURN 0
END
GO
