-- note: ISNUMERIC stays: signs, a currency sign, thousands commas and exponents count as numbers; '' and NULL do not
-- call: SELECT fs_isnumeric(' -1.5e3 '), fs_isnumeric('$1,000'), fs_isnumeric('12a'), fs_isnumeric(''), fs_isnumeric(NULL);
-- result: 1|1|0|0|0
CREATE FUNCTION fs_isnumeric (@s VARCHAR(20)) RETURNS INT AS
BEGIN
  RETURN ISNUMERIC(@s)
END
GO
