-- note: a number added to a DATETIME counts days, fractions included, across a month end; GETDATE() - 1 is a day ago
-- call: SELECT da_plus_days('2024-01-31 18:00', 2);
-- result: 2024-02-01 18:00:00|2024-01-30 06:00:00|2024-02-02 18:00:00|1
CREATE FUNCTION da_plus_days (@d DATETIME, @n INT) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CONVERT(VARCHAR(19), @d + 1, 120) + '|'
    + CONVERT(VARCHAR(19), @d - 1.5, 120) + '|'
    + CONVERT(VARCHAR(19), @d + @n, 120) + '|'
    + CASE WHEN GETDATE() - 1 < GETDATE() AND DATEDIFF(hh, GETDATE() - 1, GETDATE()) = 24 THEN '1' ELSE '0' END
END
