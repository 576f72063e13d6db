-- note: bitwise &, |, ^ and ~, also glued to their operands, in a query, in conditions and in compound assignments
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ex_items;
-- fixture: CREATE TABLE ex_items (id INT, category INT);
-- fixture: INSERT INTO ex_items VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 6);
-- call: SELECT ex_bitwise(2, 5);
-- result: 2888
CREATE FUNCTION ex_bitwise (@cat INT, @flags INT) RETURNS INT AS
BEGIN
  DECLARE @n INT, @x INT
  SET @n = (SELECT COUNT(*) FROM ex_items WHERE (category & @cat) <> 0)
  SET @x = @flags | 8
  SET @x = @x ^ 1
  IF @flags&1 <> 0
    SET @x += 100
  SET @x |= 3
  SET @x &= ~1
  SET @x ^= 2
  SET @x = ~@x + 1
  RETURN @n * 1000 + @x
END
GO
