-- note: DATALENGTH of NCHAR or NVARCHAR text counts two bytes a character, of VARCHAR one
-- call: SELECT fl_datalength_national('abc', 'abcd');
-- result: 604;8
CREATE FUNCTION fl_datalength_national (@s NVARCHAR(10), @v VARCHAR(10)) RETURNS VARCHAR(20) AS
BEGIN
  RETURN CAST(DATALENGTH(@s) * 100 + DATALENGTH(@v) AS VARCHAR(10)) + ';' + CAST(DATALENGTH(N'abcd') AS VARCHAR(10))
END
GO
