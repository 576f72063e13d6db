-- note: A common table that reads itself walks the hierarchy under a root; the hint after the query stays as a comment.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS qr_staff;
-- fixture: CREATE TABLE qr_staff (id INT PRIMARY KEY, boss_id INT);
-- fixture: INSERT INTO qr_staff VALUES (1, NULL), (2, 1), (3, 1), (4, 2), (5, 4), (6, NULL), (7, 6);
-- call: SELECT q_recursive(1), q_recursive(6), q_recursive(5);
-- result: 53|21|10
CREATE FUNCTION q_recursive(@root INT) RETURNS INT AS
BEGIN
  DECLARE @n INT, @deep INT
  ;WITH chain AS (
    SELECT id, 0 AS lvl FROM qr_staff WHERE id = @root
    UNION ALL
    SELECT s.id, c.lvl + 1 FROM qr_staff s INNER JOIN chain c ON s.boss_id = c.id
  )
  SELECT @n = COUNT(*), @deep = MAX(lvl) FROM chain
  OPTION (MAXRECURSION 100)
  RETURN @n * 10 + @deep
END
