-- note: a minus before a negated operand stays apart from it: "--" would make the rest of the line a comment
-- call: SELECT ex_minus_minus(5);
-- result: 104996
CREATE FUNCTION ex_minus_minus (@a INT) RETURNS INT AS
BEGIN
  DECLARE @v INT, @w INT
  SET @v = - -@a
  + 100
  SET @w = - - - @a
  + 1
  RETURN @v * 1000 + @w
END
GO
