-- note: CONVERT styles write a date as SQL Server does (two-digit years, day and hour padded with a blank, no fraction of 0 ms), and a DATETIME cast to text without a style takes the default 'mon dd yyyy hh:miAM'.
-- call: SELECT fc_date_styles('2024-01-05 09:07:03');
-- call: SELECT fc_date_styles('2024-02-29 23:59:59.997');
-- result: 01/05/24 24.01.05 05/01/24 05.01.24 05-01-24 05 Jan 24 01-05-24 24/01/05 240105|05 Jan 2024 09:07:03:000 09:07:03:000 2024-01-05T09:07:03|Jan  5 2024  9:07AM|Jan  5 2024  9:07:03:000AM|Jan  5 2024  9:07AM|Jan  5 2024
-- result: 02/29/24 24.02.29 29/02/24 29.02.24 29-02-24 29 Feb 24 02-29-24 24/02/29 240229|29 Feb 2024 23:59:59:997 23:59:59:997 2024-02-29T23:59:59.997|Feb 29 2024 11:59PM|Feb 29 2024 11:59:59:997PM|Feb 29 2024 11:59PM|Feb 29 2024
CREATE FUNCTION fc_date_styles (@d DATETIME) RETURNS VARCHAR(400) AS
BEGIN
  DECLARE @t VARCHAR(400)
  SET @t = CONVERT(VARCHAR(8), @d, 1) + ' ' + CONVERT(VARCHAR(8), @d, 2) + ' ' + CONVERT(VARCHAR(8), @d, 3)
  SET @t = @t + ' ' + CONVERT(VARCHAR(8), @d, 4) + ' ' + CONVERT(VARCHAR(8), @d, 5) + ' ' + CONVERT(VARCHAR(9), @d, 6)
  SET @t = @t + ' ' + CONVERT(VARCHAR(8), @d, 10) + ' ' + CONVERT(VARCHAR(8), @d, 11) + ' ' + CONVERT(VARCHAR(6), @d, 12)
  SET @t = @t + '|' + CONVERT(VARCHAR(24), @d, 113) + ' ' + CONVERT(VARCHAR(12), @d, 14) + ' ' + CONVERT(VARCHAR(30), @d, 127)
  SET @t = @t + '|' + CONVERT(VARCHAR(30), @d, 100) + '|' + CONVERT(VARCHAR(30), @d, 109)
  SET @t = @t + '|' + CAST(@d AS VARCHAR(30)) + '|' + CAST(@d AS VARCHAR(11))
  RETURN @t
END
