-- note: AT TIME ZONE with SQL Server's zone names, in statements without ";": a UTC time shown in Pacific time in winter and in summer, a DATETIMEOFFSET shown in Tokyo and Pacific time, a Berlin time read as UTC, and the hours between two readings of one time
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS ex_tz_times;
-- fixture: CREATE TABLE ex_tz_times (label VARCHAR(20), t TIMESTAMP, n INT);
-- call: CALL ex_at_time_zone('2024-01-15 12:00', '2024-07-01 12:00', '2024-07-01 12:00:00+00');
-- call: SELECT label || ' ' || coalesce(t::text, n::text) FROM ex_tz_times ORDER BY label;
-- result: berlin 2024-07-01 10:00:00
-- result: hours behind 8
-- result: offset pacific 2024-07-01 05:00:00
-- result: offset tokyo 2024-07-01 21:00:00
-- result: pacific summer 2024-07-01 05:00:00
-- result: pacific winter 2024-01-15 04:00:00
CREATE PROCEDURE ex_at_time_zone @winter DATETIME2, @summer DATETIME2, @o DATETIMEOFFSET AS
BEGIN
  DECLARE @p DATETIME2 = @o AT TIME ZONE 'Pacific Standard Time'
  DELETE FROM ex_tz_times
  INSERT INTO ex_tz_times (label, t) VALUES ('pacific winter', @winter AT TIME ZONE 'UTC' AT TIME ZONE 'Pacific Standard Time')
  INSERT INTO ex_tz_times (label, t) SELECT 'pacific summer', @summer AT TIME ZONE 'UTC' AT TIME ZONE N'pacific standard time'
  INSERT INTO ex_tz_times (label, t) VALUES ('offset tokyo', @o AT TIME ZONE 'Tokyo Standard Time')
  INSERT INTO ex_tz_times (label, t) VALUES ('offset pacific', @p)
  IF @summer AT TIME ZONE 'W. Europe Standard Time' AT TIME ZONE 'UTC' < @summer
    INSERT INTO ex_tz_times (label, t) VALUES ('berlin', @summer AT TIME ZONE 'W. Europe Standard Time' AT TIME ZONE 'UTC')
  INSERT INTO ex_tz_times (label, n)
  VALUES ('hours behind', DATEDIFF(hour, @winter AT TIME ZONE 'UTC', @winter AT TIME ZONE 'Pacific Standard Time'))
END
