-- note: FORMAT becomes format_value, which writes .NET's en-US text: the day's name, negative currency in parentheses, rounding half away from zero, a blank before %
-- call: SELECT fs_format('2024-03-09 14:05:07', -1234.567);
-- result: 2024-03-09 14:05 Sat|($1,234.57)|-1,235|-1234.6|-123,456.70 %
CREATE FUNCTION fs_format (@d DATETIME, @m MONEY) RETURNS VARCHAR(200) AS
BEGIN
  RETURN FORMAT(@d, 'yyyy-MM-dd HH:mm ddd') + '|' + FORMAT(@m, 'C') + '|' + FORMAT(@m, 'N0') + '|'
    + FORMAT(@m, '0.0') + '|' + FORMAT(@m, 'P')
END
