-- note: the callee of cf_text_args: the VARCHAR it is given, in brackets.
-- call: SELECT cf_text_of('x');
-- result: [x]
CREATE FUNCTION dbo.cf_text_of (@s VARCHAR(20))
RETURNS VARCHAR(30)
AS
BEGIN
  RETURN '[' + @s + ']'
END
