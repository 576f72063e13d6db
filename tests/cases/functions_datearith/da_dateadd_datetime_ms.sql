-- note: DATEADD on a DATETIME gives a DATETIME, in steps of 1/300 second: a millisecond before midnight is midnight again, so the idiom < DATEADD(ms, -1, @next_day) misses no row of the day; 5 ms after .010 is .017, 2 ms before midnight .997; a string literal and a nested DATEADD on a day number are DATETIMEs too; a DATETIME2 keeps the millisecond
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS da_ms_orders;
-- call: SET client_min_messages = warning;
-- call: INSERT INTO da_ms_orders VALUES (1, '2024-01-31 09:00:00'), (2, '2024-01-31 23:59:59.997'), (3, '2024-02-01 00:00:00');
-- call: BEGIN;
-- call: CALL da_dateadd_datetime_ms('2024-01-31', NULL, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: FETCH ALL FROM "<unnamed portal 2>";
-- call: COMMIT;
-- result: <unnamed portal 1>|<unnamed portal 2>
-- result: 2024-02-01 00:00:00|2024-01-31 10:00:00.017|2024-01-31 23:59:59.997|2024-01-31 23:59:59.997|2024-01-31 23:59:59.997|2024-01-31 23:59:59.999
-- result: 3
CREATE TABLE da_ms_orders (id INT, placed DATETIME)
GO
CREATE PROCEDURE da_dateadd_datetime_ms @day DATETIME AS
BEGIN
  DECLARE @next_day DATETIME = DATEADD(day, 1, @day), @ten DATETIME = DATEADD(hour, 10, @day)
  DECLARE @exact DATETIME2 = '2024-02-01'
  SELECT DATEADD(ms, -1, @next_day) AS last_ms, DATEADD(ms, 5, DATEADD(ms, 10, @ten)) AS stepped,
    DATEADD(ms, -2, @next_day) AS before_midnight, DATEADD(millisecond, -2, '2024-02-01') AS literal,
    DATEADD(ms, -2, DATEADD(day, DATEDIFF(day, 0, @day) + 1, 0)) AS day_number, DATEADD(ms, -1, @exact) AS exact
  SELECT COUNT(*) AS day_orders FROM da_ms_orders WHERE placed >= @day AND placed <= DATEADD(ms, -1, @next_day)
END
