-- note: REPLICATE becomes REPEAT and SPACE becomes RPAD; both join with "+"
-- call: SELECT '[' || fl_replicate('ab', 3) || ']', '[' || fl_replicate('x', 0) || ']';
-- result: [ababab  ----]|[  -]
CREATE FUNCTION fl_replicate (@s VARCHAR(10), @n INT) RETURNS VARCHAR(100) AS
BEGIN
  RETURN REPLICATE(@s, @n) + SPACE(2) + REPLICATE('-', @n + 1)
END
GO
