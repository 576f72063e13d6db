-- note: ISNULL becomes COALESCE; a text default makes "+" a concatenation
-- call: SELECT nf_isnull(NULL, 5), nf_isnull('ab', NULL);
-- result: none: 5|ab: 0
CREATE FUNCTION nf_isnull (@name VARCHAR(20), @qty INT) RETURNS VARCHAR(50) AS
BEGIN
  DECLARE @label VARCHAR(50)
  SET @label = ISNULL(@name, 'none') + ': '
  RETURN @label + CAST(ISNULL(@qty, 0) AS VARCHAR(10))
END
GO
