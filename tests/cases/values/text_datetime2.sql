-- note: DATETIME2(n), TIME(n) and DATETIMEOFFSET(n) give n fraction digits, seven by default, none for 0 (CAST, CONVERT, CONCAT); the offset is the session's
-- call: SET TIME ZONE INTERVAL '+01:00' HOUR TO MINUTE;
-- call: SELECT vt_datetime2('2024-01-05 10:20:30.1', '09:05:00', '2024-01-05 10:20:30.5 +01:00');
-- result: 2024-01-05 10:20:30.100|09:05:00|2024-01-05 10:20:30.1000000|09:05:00.000|2024-01-05 10:20:30.50 +01:00
CREATE FUNCTION vt_datetime2 (@d DATETIME2(3), @t TIME(0), @o DATETIMEOFFSET(2)) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @full DATETIME2 = @d, @t3 TIME(3) = @t
  RETURN CAST(@d AS VARCHAR(30)) + '|' + CONVERT(VARCHAR(30), @t) + '|' + CONCAT(@full, '|', @t3, '|', @o)
END
