-- note: Single statements and blocks, with and without ELSE.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_if1 @a INT AS
BEGIN
  DECLARE @b INT
  IF @a = 1 SET @b = 2
  IF @a > 1
  BEGIN
    SET @b = 3
  END
  IF @a < 0 SET @b = 4 ELSE SET @b = 5
  IF (@a = 2)
  BEGIN
    SET @b = 6
  END
  ELSE
  BEGIN
    SET @b = 7
  END
END
GO
