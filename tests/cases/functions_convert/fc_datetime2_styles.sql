-- note: CONVERT of a DATETIME2 to text in style 121 (or 21) writes its declared fraction digits as CAST does, seven by default (the seventh 0, as PostgreSQL keeps six), where DATETIME's mask writes three; a shorter length cuts the text, and style 120 writes none
-- call: SELECT fc_datetime2_styles('2020-03-15 10:11:12.123456');
-- result: 2020-03-15 10:11:12.1234560|2020-03-15 10:11:12.123|2020-03-15 10:11:12.12|2020-03-15 10:11:12
CREATE FUNCTION fc_datetime2_styles (@at DATETIME2) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @short DATETIME2(2) = @at
  RETURN CONVERT(VARCHAR(30), @at, 121) + '|' + CONVERT(VARCHAR(23), @at, 21) + '|' + CONVERT(VARCHAR(30), @short, 121)
    + '|' + CONVERT(VARCHAR(30), @at, 120)
END
