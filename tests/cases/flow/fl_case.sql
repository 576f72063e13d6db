-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_case @a INT AS
BEGIN
  DECLARE @s VARCHAR(10)
  SET @s = CASE WHEN @a > 0 THEN 'pos' WHEN @a < 0 THEN 'neg' ELSE 'zero' END
  IF @s = 'pos' SELECT @a = CASE @a WHEN 1 THEN 10 ELSE @a END
END
GO
