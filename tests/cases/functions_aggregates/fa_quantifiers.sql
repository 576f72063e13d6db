-- note: COUNT, SUM and AVG with DISTINCT and ALL; MIN and MAX with DISTINCT and ALL, in SET and SELECT assignments
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS fa_q; CREATE TABLE fa_q (g INT, v INT); INSERT INTO fa_q VALUES (1, 10), (1, 10), (1, 20), (2, 5), (2, 7);
-- call: SELECT fa_quantifiers(1);
-- result: 2|40|15|23|10
CREATE FUNCTION fa_quantifiers (@g INT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @c INT, @s INT, @a INT, @mx INT, @mn INT
  SET @c = (SELECT COUNT(DISTINCT v) FROM fa_q WHERE g = @g)
  SET @s = (SELECT SUM(ALL v) FROM fa_q WHERE g = @g)
  SELECT @a = AVG(DISTINCT v), @mx = MAX(DISTINCT v) + COUNT(ALL v), @mn = MIN(ALL v) FROM fa_q WHERE g = @g
  RETURN CAST(@c AS VARCHAR(10)) + '|' + CAST(@s AS VARCHAR(10)) + '|' + CAST(@a AS VARCHAR(10)) + '|'
    + CAST(@mx AS VARCHAR(10)) + '|' + CAST(@mn AS VARCHAR(10))
END
