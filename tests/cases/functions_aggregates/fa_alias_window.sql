-- note: a T-SQL column alias written before "=" goes after the whole call with its OVER clause
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fa_a; CREATE TABLE fa_a (g INT, v INT); INSERT INTO fa_a VALUES (1, 10), (1, 10), (1, 20), (2, 5), (2, 7);
-- call: SELECT fa_alias_window(1);
-- result: 2
CREATE FUNCTION fa_alias_window (@g INT) RETURNS INT AS
BEGIN
  RETURN (SELECT MAX(dr) - MIN(lo) FROM (SELECT dr = DENSE_RANK() OVER
            (PARTITION BY g ORDER BY v), lo = MIN(ALL v) OVER (PARTITION BY g) - MIN(v) OVER () FROM fa_a WHERE g >= @g) x)
END
