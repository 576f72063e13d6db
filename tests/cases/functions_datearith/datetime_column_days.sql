-- note: A DATETIME column plus a number of days, as with a variable: events older than @MaxDays days are counted, at the end of February in a leap year.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS dcd_event CASCADE;
-- call: INSERT INTO dcd_event VALUES (1, '2024-02-27 12:00'), (2, '2024-02-29 12:00'), (3, '2024-03-01 00:00');
-- call: SELECT dcd_old(2), dcd_old(0);
-- result: 1|2
CREATE TABLE dcd_event (id INT, event_time DATETIME)
GO
CREATE FUNCTION dcd_old (@MaxDays INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM dcd_event WHERE event_time + @MaxDays < '2024-03-01 00:00')
END
GO
