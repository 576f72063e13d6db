-- note: RETURN with and without a value.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_return @a INT AS
BEGIN
  IF @a IS NULL
    RETURN -1
  IF @a = 0 RETURN
  SET @a = @a + 1
  RETURN 0
END
GO
