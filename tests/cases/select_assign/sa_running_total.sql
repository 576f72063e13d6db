-- note: running totals row by row, two variables in one SELECT, the previous row's value read before it changes, and none when no row qualifies
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sa_qty;
-- fixture: CREATE TABLE sa_qty (id INT, qty INT);
-- fixture: INSERT INTO sa_qty VALUES (1, 5), (2, 7), (3, 1);
-- call: SELECT sa_running_total();
-- result: 13|3|12|100
CREATE FUNCTION sa_running_total() RETURNS VARCHAR(50) AS
BEGIN
  DECLARE @t INT = 0, @n INT = 0, @before INT = 0, @none INT = 100
  SELECT @t = @t + qty, @n = @n + 1 FROM sa_qty
  SELECT @before = @t, @t = @t + qty FROM sa_qty WHERE id < 3 ORDER BY id
  SELECT @none = @none + qty FROM sa_qty WHERE id > 10
  RETURN CAST(@t - 12 AS VARCHAR(10)) + '|' + CAST(@n AS VARCHAR(10)) + '|' + CAST(@before - 6 AS VARCHAR(10)) + '|'
    + CAST(@none AS VARCHAR(10))
END
