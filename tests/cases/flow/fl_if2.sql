-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_if2 @a INT AS
BEGIN
  DECLARE @b INT;
  IF @a = 1 SET @b = 1; ELSE BEGIN SET @b = 2; END;
  IF @a = 2 BEGIN SET @b = 1 END ELSE SET @b = 3;
END
