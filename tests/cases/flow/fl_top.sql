-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_top AS
BEGIN
  DECLARE @x INT
  WHILE @x IS NULL
  BEGIN
    SELECT TOP 1 @x = x FROM flow_t1 ORDER BY x
    IF @x IS NULL SET @x = 0
  END
END
GO
