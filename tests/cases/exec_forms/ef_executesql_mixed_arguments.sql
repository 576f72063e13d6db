-- note: sp_executesql with a positional argument followed by named ones, in another order than the declaration: each value goes to its parameter.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS ef_mixed; CREATE TABLE ef_mixed (id INT, grp INT); INSERT INTO ef_mixed VALUES (1, 1), (2, 1), (3, 2), (4, 2), (5, 2);
-- call: CALL ef_executesql_mixed_arguments(2, NULL);
-- result: 2
CREATE PROCEDURE ef_executesql_mixed_arguments @grp INT, @n INT OUTPUT AS
BEGIN
  EXEC sp_executesql N'SELECT @count = COUNT(*) FROM ef_mixed WHERE grp = @g AND id > @low',
    N'@g INT, @count INT OUTPUT, @low INT', @grp, @low = 3, @count = @n OUTPUT
END
GO
