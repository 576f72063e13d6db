-- note: a DATETIME2 keeps a day's last instant in its day: CAST(@day + ' 23:59:59.9999999' AS DATETIME2) is cut to six digits, not rounded into the next midnight, so BETWEEN leaves the next midnight out and CAST(@to AS DATE) is that day; the same for a literal given to a variable, a text parameter, CONVERT with a style, TRY_CAST and a TIME; a DATETIME2(6) rounds a seventh digit as SQL Server does
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fc_dt2_events;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO fc_dt2_events VALUES (1, '2024-01-31 00:00:00'), (2, '2024-01-31 23:59:59.999999'), (3, '2024-02-01 00:00:00');
-- call: BEGIN;
-- call: CALL fc_datetime2_day_end('2024-01-31', '2024-01-31 23:59:59.9999999', NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 2|2024-01-31|9999-12-31|2024-01-31|2024-01-31|2024-01-31|23:59:59.999999|2024-02-01 00:00:00
-- result: 1
-- result: 2
CREATE TABLE fc_dt2_events (id INT, happened DATETIME2)
GO
CREATE PROCEDURE fc_datetime2_day_end @day VARCHAR(10), @to_text VARCHAR(30) AS
BEGIN
  DECLARE @from DATETIME2 = CAST(@day AS DATETIME2)
  DECLARE @to DATETIME2 = CAST(@day + ' 23:59:59.9999999' AS DATETIME2)
  DECLARE @end_of_time DATETIME2(7) = '99991231 23:59:59.9999999'
  SELECT COUNT(*) AS in_day, CAST(@to AS DATE) AS to_day, CAST(@end_of_time AS DATE) AS end_day,
    CAST(CAST(@to_text AS DATETIME2) AS DATE) AS from_text, CAST(CONVERT(DATETIME2, '2024-01-31 23:59:59.9999999', 121) AS DATE) AS styled,
    CAST(TRY_CAST(@day + ' 23:59:59.9999999' AS DATETIME2) AS DATE) AS tried, CAST('23:59:59.9999999' AS TIME) AS last_time,
    CAST('2024-01-31 23:59:59.9999999' AS DATETIME2(6)) AS rounded
  FROM fc_dt2_events WHERE happened BETWEEN @from AND @to
  SELECT id FROM fc_dt2_events WHERE happened >= @from AND happened <= @to ORDER BY id
END
