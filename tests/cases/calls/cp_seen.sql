-- note: a procedure that records the values it is given, called by cp_fit with arguments of other types
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cp_log;
-- fixture: CREATE TABLE cp_log (id SERIAL PRIMARY KEY, d DATE, n INT, s VARCHAR(30), t INT);
-- call: CALL cp_seen('2024-02-29', 5, 'x', 7, NULL);
-- call: SELECT d, n, s, t FROM cp_log;
-- result: 12|6
-- result: 2024-02-29|5|x|7
CREATE PROCEDURE cp_seen @d DATE, @n INT, @s VARCHAR(30) = NULL, @total INT = NULL OUTPUT AS
BEGIN
  INSERT INTO cp_log (d, n, s, t) VALUES (@d, @n, @s, @total)
  SET @total = COALESCE(@total, 0) + @n
  RETURN @n + 1
END
