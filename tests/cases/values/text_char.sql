-- note: a CHAR(n) or NCHAR(n) keeps its trailing blanks in "+" and CONCAT, a parameter's, a variable's and a cast's
-- call: SELECT vt_char('ab', 'cd');
-- result: ab   x cd   x|ab   xcd |
CREATE FUNCTION vt_char (@c CHAR(5), @v VARCHAR(10)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @sep CHAR(1) = ' ', @code NCHAR(4) = 'ab'
  RETURN @c + 'x' + @sep + CAST(@v AS CHAR(5)) + 'x' + '|' + CONCAT(@code, @sep, 'x', CONVERT(CHAR(3), @v)) + '|'
END
