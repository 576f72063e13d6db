-- note: the day-number idioms: 0 is 1900-01-01, -1 the day before
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS da_events;
-- fixture: CREATE TABLE da_events (id INT, at TIMESTAMP, day_start TIMESTAMP, month_end TIMESTAMP, age_days INT);
-- fixture: INSERT INTO da_events (id, at) VALUES (1, '2024-02-10 15:45:00'), (2, '2023-12-31 23:59:59');
-- call: CALL da_day_numbers('2024-03-01');
-- call: SELECT string_agg(id || ':' || day_start || ':' || month_end || ':' || age_days, ',' ORDER BY id) FROM da_events;
-- result: 1:2024-02-10 00:00:00:2024-02-29 00:00:00:20,2:2023-12-31 00:00:00:2023-12-31 00:00:00:61
CREATE PROCEDURE da_day_numbers @today DATE AS
BEGIN
  UPDATE da_events
  SET day_start = DATEADD(dd, DATEDIFF(dd, 0, at), 0),
      month_end = DATEADD(mm, DATEDIFF(mm, 0, at) + 1, -1),
      age_days = DATEDIFF(dd, at, @today)
END
GO
