-- note: the RETURN of an INT function cut toward zero: 7 / 2.0 gives 3, -7 / 2.0 gives -3; a BIGINT function's float result likewise
-- call: SELECT ai_return(7), ai_return(-7), ai_return_big(-2.9);
-- needs: ai_return_big
-- result: 3|-3|-2
CREATE FUNCTION ai_return (@x DECIMAL(9, 2)) RETURNS INT AS
BEGIN
  RETURN @x / 2
END
