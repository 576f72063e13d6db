-- note: DATEADD cuts a FLOAT or DECIMAL count toward zero, from a parameter, a variable or a column as from a literal: 2.5 hours add 2, -1.5 days take 1, 90.9 minutes add 90
-- call: SET client_min_messages = warning;
-- call: SELECT da_dateadd_fraction('2024-01-01 10:00:00', 2.5);
-- result: 2024-01-01 12:00:00|2023-12-31 10:00:00|2024-01-01 11:30:00
CREATE FUNCTION da_dateadd_fraction (@t DATETIME, @h FLOAT) RETURNS VARCHAR(100) AS
BEGIN
  DECLARE @d DECIMAL(5, 2) = -1.5
  DECLARE @m TABLE (n DECIMAL(5, 1))
  INSERT INTO @m VALUES (90.9)
  RETURN CONVERT(VARCHAR(19), DATEADD(hour, @h, @t), 120) + '|' + CONVERT(VARCHAR(19), DATEADD(day, @d, @t), 120)
    + '|' + (SELECT CONVERT(VARCHAR(19), DATEADD(minute, n, @t), 120) FROM @m)
END
