-- note: a VARCHAR(3) function cuts a longer value to three characters; a value known to fit is left alone
-- call: SELECT f_returns_varchar('abcdef'), f_returns_varchar('a'), f_returns_varchar(NULL);
-- result: abc|ax|-
CREATE FUNCTION dbo.f_returns_varchar (@s VARCHAR(10)) RETURNS VARCHAR(3) AS
BEGIN
  IF @s IS NULL RETURN '-'
  RETURN @s + 'x'
END
