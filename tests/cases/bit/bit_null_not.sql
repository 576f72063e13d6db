-- note: ISNULL and COALESCE of a BIT variable or column take FALSE and TRUE, ~ is NOT, and an IIF or a CASE set into a BIT (DECLARE, SET, SELECT, UPDATE of a column, RETURN, a function's BIT argument) is the BIT SQL Server stores: any number but 0 is 1. PostgreSQL matches no boolean with an integer in COALESCE, has no "~" for a boolean, and puts no integer into a boolean column.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS bit_nn_flags CASCADE;
-- call: INSERT INTO bit_nn_flags VALUES (1, NULL, 5, NULL), (2, TRUE, 0, NULL), (3, FALSE, -2, NULL);
-- call: CALL bit_null_not(NULL, 3, NULL);
-- call: CALL bit_null_not(TRUE, 0, NULL);
-- call: SELECT string_agg(id || ':' || active::text || ':' || seen::text, ',' ORDER BY id) FROM bit_nn_flags;
-- result: 1011|1
-- result: 0110|2
-- result: 1:false:true,2:true:false,3:true:true
CREATE TABLE bit_nn_flags (id INT, active BIT, n INT, seen BIT)
GO
CREATE FUNCTION dbo.bit_nn_positive (@n INT, @strict BIT) RETURNS BIT AS
BEGIN
  IF @strict = 1 RETURN IIF(@n > 0, 1, 0)
  RETURN CASE WHEN @n < 0 THEN 2 ELSE 0 END
END
GO
CREATE PROCEDURE bit_null_not @b BIT, @i INT, @out VARCHAR(40) OUTPUT AS
BEGIN
  DECLARE @c BIT = IIF(@i > 0, 1, 0), @d BIT, @e BIT, @f BIT
  SET @d = ISNULL(@b, 0)
  SELECT @e = COALESCE(@b, 1)
  SET @f = ~@d
  UPDATE bit_nn_flags SET active = ISNULL(active, 0)
  UPDATE bit_nn_flags SET active = ~active WHERE id = @i
  UPDATE bit_nn_flags SET seen = CASE WHEN n > 0 THEN 1 ELSE 0 END WHERE id < 3
  UPDATE bit_nn_flags SET seen = dbo.bit_nn_positive(n, CASE WHEN @i > 0 THEN 1 ELSE 0 END) WHERE id = 3
  SET @out = CONCAT(IIF(@c = 1, '1', '0'), IIF(@d = 1, '1', '0'), IIF(@e = 1, '1', '0'), IIF(@f = 1, '1', '0'), '|',
    (SELECT COUNT(*) FROM bit_nn_flags WHERE ISNULL(seen, 0) = 1))
END
GO
