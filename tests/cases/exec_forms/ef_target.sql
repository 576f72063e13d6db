-- note: The procedure that ef_caller names in a variable.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ef_log;
-- fixture: CREATE TABLE ef_log (a INT, b INT, c VARCHAR(10));
CREATE PROCEDURE ef_target @a INT, @b INT = 2, @c VARCHAR(10) = 'none' AS
BEGIN
  INSERT INTO ef_log (a, b, c) VALUES (@a, @b, @c)
END
GO
