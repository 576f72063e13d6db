-- note: CONVERT reads text as a date with the mask of its style; without a style, or when the value is a date already, it casts
-- call: SELECT fc_text_date('31.01.2024', '20240229', '2024-03-01 08:30:00');
-- result: 2024-01-31 00:00:00.000|2024-02-29|2024-03-01 08:30:00|2024-03-01
CREATE FUNCTION fc_text_date (@dmy VARCHAR(10), @ymd CHAR(8), @iso VARCHAR(19)) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @d DATETIME, @day DATE, @small SMALLDATETIME
  SET @d = CONVERT(DATETIME, @dmy, 104)
  SET @day = CONVERT(DATE, @ymd, 112)
  SET @small = CONVERT(SMALLDATETIME, @iso, 120)
  RETURN CONVERT(VARCHAR(23), @d, 121) + '|' + CONVERT(VARCHAR(10), @day, 23) + '|'
    + CONVERT(VARCHAR(19), @small, 120) + '|' + CONVERT(VARCHAR(10), CONVERT(DATE, @small), 120)
END
GO
