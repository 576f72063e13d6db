-- note: quoted dates in DATEPART, DATENAME and DATEDIFF; DATEDIFF of DATE values over a daylight-saving change counts every hour
-- call: SET TIME ZONE 'America/New_York';
-- call: SELECT da_literal_dates('2024-03-10', '2024-03-11');
-- result: 3|Friday|24|24|1500
CREATE FUNCTION da_literal_dates (@a DATE, @b DATE) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CAST(DATEPART(month, '2024-03-15') AS VARCHAR(10)) + '|'
    + DATENAME(dw, '2024-03-15') + '|'
    + CAST(DATEDIFF(hh, '2024-03-10', '2024-03-11') AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(hour, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(mi, @a, '2024-03-11 01:00') AS VARCHAR(10))
END
