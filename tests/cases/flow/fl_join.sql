-- fixture: SET client_min_messages = warning;
-- fixture: CREATE TABLE IF NOT EXISTS flow_t1 (id INT, x INT, name VARCHAR(20));
-- fixture: CREATE TABLE IF NOT EXISTS flow_t2 (id INT, y INT);
CREATE PROCEDURE fl_join @id INT AS
BEGIN
  DECLARE @y INT
  IF EXISTS (SELECT 1 FROM flow_t1 WHERE id = @id)
    SELECT @y = b.y FROM dbo.flow_t1 WITH (NOLOCK) a INNER JOIN dbo.flow_t2 b ON a.id = b.id WHERE a.id = @id
END
GO
