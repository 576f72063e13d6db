-- note: CONTINUE and BREAK are statements of their own, with or without ";"; BREAK becomes EXIT.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_cb_args;
-- fixture: CREATE TABLE se_cb_args (n INT);
-- fixture: INSERT INTO se_cb_args VALUES (0), (7), (20);
-- call: SELECT string_agg(n || '=' || se_continue_break(n), ',' ORDER BY n) FROM se_cb_args;
-- result: 0=0,7=19,20=91
CREATE FUNCTION se_continue_break (@limit INT) RETURNS INT AS
BEGIN
  DECLARE @i INT = 0, @s INT = 0
  WHILE 1 = 1
  BEGIN
    SET @i = @i + 1
    IF @i > @limit BREAK
    IF @i % 3 = 0 CONTINUE;
    IF @s < 80 SET @s = @s + @i
    ELSE BREAK;
  END
  RETURN @s
END
GO
