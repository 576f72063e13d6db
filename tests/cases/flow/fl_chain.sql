-- note: ELSE IF chains.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_chain @a INT AS
BEGIN
  DECLARE @b INT
  IF @a = 1
    SET @b = 1
  ELSE IF @a = 2
    SET @b = 2
  ELSE IF @a = 3
  BEGIN
    SET @b = 3
  END
  ELSE
    SET @b = 4
  IF @a = 5 BEGIN SET @b = 5 END ELSE IF @a = 6 BEGIN SET @b = 6 END
END
GO
