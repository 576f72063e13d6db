-- note: a VARCHAR parameter given an INT, a DECIMAL(5,2) and a number literal.
-- needs: cf_text_of
-- call: SELECT cf_text_args(42);
-- result: [42][2.50][5]
CREATE FUNCTION dbo.cf_text_args (@n INT)
RETURNS VARCHAR(100)
AS
BEGIN
  DECLARE @amount DECIMAL(5,2) = 2.5
  RETURN dbo.cf_text_of(@n) + dbo.cf_text_of(@amount) + dbo.cf_text_of(5)
END
