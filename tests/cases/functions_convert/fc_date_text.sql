-- note: CONVERT writes a date as text with the mask of its style, cut to a shorter length; style 109 pads the hour with a blank
-- call: SELECT fc_date_text('2024-01-31 13:45:30.123');
-- result: 31.01.2024 13:45:30 2024-01-31 Jan 31, 2024 Jan 31, 2 20240131 2024-01-31T13:45:30.123 Jan 31 2024  1:45:30:123PM
CREATE FUNCTION fc_date_text (@d DATETIME) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @t VARCHAR(200)
  SET @t = CONVERT(VARCHAR(10), @d, 104) + ' ' + CONVERT(VARCHAR(8), @d, 108)
  SET @t = @t + ' ' + CONVERT(NVARCHAR(10), @d, 120) + ' ' + CONVERT(VARCHAR(12), @d, 107)
  SET @t = @t + ' ' + convert(varchar(9), @d, 7) + ' ' + CONVERT(CHAR(8), @d, 112)
  SET @t = @t + ' ' + CONVERT(VARCHAR(30), @d, 126) + ' ' + CONVERT(VARCHAR(30), @d, 109)
  RETURN @t
END
GO
