-- note: BEGIN; opens the block of IF, ELSE and WHILE and of the body (T-SQL allows the ";"); it was read as a transaction start.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_bs_args;
-- fixture: CREATE TABLE se_bs_args (n INT);
-- fixture: INSERT INTO se_bs_args VALUES (0), (1), (4), (7);
-- call: SELECT string_agg(n || '=' || se_begin_semicolon(n), ',' ORDER BY n) FROM se_bs_args;
-- result: 0=0,1=1,4=-64,7=-136
CREATE FUNCTION se_begin_semicolon (@n INT) RETURNS INT AS
BEGIN;
  DECLARE @i INT = 0, @s INT = 0;
  WHILE @i < @n
  BEGIN;
    SET @i = @i + 1;
    IF @i % 2 = 0
    BEGIN;
      SET @s = @s + 10 * @i;
    END
    ELSE BEGIN;
      SET @s = @s + @i;
    END;
  END;
  IF @s > 30 BEGIN; SET @s = -@s; END;
  RETURN @s;
END;
GO
