-- note: Queries inside control flow: SELECT ... INTO, joins, hints, TOP and CASE.
-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_select_into @id INT AS
BEGIN
  DECLARE @n INT, @x INT
  SELECT @n = COUNT(*) FROM flow_t1 WHERE id = @id
  IF @n > 0
  BEGIN
    SELECT @x = x FROM flow_t1 WHERE id = @id
  END
  ELSE
    SET @x = 0
END
GO
