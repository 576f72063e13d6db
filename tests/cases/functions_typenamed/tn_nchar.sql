-- note: NCHAR(code) becomes CHR(code), a string: "+" between the calls joins
-- call: SELECT tn_nchar(65);
-- result: AB|t
CREATE FUNCTION tn_nchar (@code INT) RETURNS NVARCHAR(20) AS
BEGIN
  DECLARE @crlf NVARCHAR(2), @tab NCHAR(1)
  SET @crlf = NCHAR(13) + NCHAR(10)
  SET @tab = nchar(9)
  RETURN NCHAR(@code) + NCHAR(@code + 1) + '|'
    + CASE WHEN @crlf = NCHAR(13) + NCHAR(10) AND @tab = NCHAR(9) THEN 't' ELSE 'f' END
END
GO
