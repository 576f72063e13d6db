-- note: IIF becomes a CASE expression, nested ones too
-- call: SELECT nf_iif(3), nf_iif(-2), nf_iif(0), nf_iif(NULL);
-- result: pos|neg|zero|zero
CREATE FUNCTION nf_iif (@a INT) RETURNS VARCHAR(10) AS
BEGIN
  RETURN IIF(@a > 0, 'pos', IIF(@a < 0, 'neg', 'zero'))
END
GO
