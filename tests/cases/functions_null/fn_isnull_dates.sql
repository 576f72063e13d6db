-- note: ISNULL of a date or time keeps its first argument's type: a DATE takes a DATETIME default's day only (equal to the day at 23:59:59), a TIME its time, a DATETIME a DATE at midnight and a TIME on 1900-01-01; GETDATE() for a DATE is today.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_isd_out;
-- fixture: CREATE TABLE fn_isd_out (k TEXT, v TEXT);
-- call: CALL fn_isnull_dates();
-- call: SELECT string_agg(k || '=' || COALESCE(v, 'null'), ' ' ORDER BY k) FROM fn_isd_out;
-- result: date=2024-01-31 datetime_date=2024-01-31 00:00:00 datetime_time=1900-01-01 10:30:00 same_day=1 time=23:59:59 today=1
CREATE PROCEDURE fn_isnull_dates AS
BEGIN
  DECLARE @d DATE, @t TIME, @dt DATETIME = '2024-01-31 23:59:59', @day DATE = '2024-01-31', @dt2 DATETIME, @t2 TIME = '10:30:00'
  DELETE FROM fn_isd_out
  INSERT INTO fn_isd_out VALUES ('date', ISNULL(@d, @dt))
  IF ISNULL(@d, @dt) = @day
    INSERT INTO fn_isd_out VALUES ('same_day', '1')
  ELSE
    INSERT INTO fn_isd_out VALUES ('same_day', '0')
  INSERT INTO fn_isd_out VALUES ('time', ISNULL(@t, @dt))
  INSERT INTO fn_isd_out VALUES ('datetime_date', ISNULL(@dt2, @day))
  INSERT INTO fn_isd_out VALUES ('datetime_time', ISNULL(@dt2, @t2))
  IF ISNULL(@d, GETDATE()) = CAST(GETDATE() AS DATE)
    INSERT INTO fn_isd_out VALUES ('today', '1')
  ELSE
    INSERT INTO fn_isd_out VALUES ('today', '0')
END
