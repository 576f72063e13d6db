-- note: DATEDIFF counts boundaries through the datediff_* functions, for every spelling of their units
-- call: SELECT da_datediff('2023-12-31 23:59:59', '2024-01-01 00:00:00');
-- result: 1|1|1|1|1|1|1
CREATE FUNCTION da_datediff (@a DATETIME, @b DATETIME) RETURNS VARCHAR(100) AS
BEGIN
  RETURN CAST(DATEDIFF(year, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(m, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(dd, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(dy, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(hh, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(n, @a, @b) AS VARCHAR(10)) + '|'
    + CAST(DATEDIFF(s, @a, @b) AS VARCHAR(10))
END
GO
