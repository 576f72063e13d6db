-- note: arguments of other types than cp_seen's parameters reach it as SQL Server converts them
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cp_log;
-- fixture: CREATE TABLE cp_log (id SERIAL PRIMARY KEY, d DATE, n INT, s VARCHAR(30), t INT);
-- needs: cp_seen
-- call: CALL cp_fit();
-- call: SELECT CASE WHEN d = CURRENT_DATE THEN 'today' ELSE CAST(d AS TEXT) END, n, s, t FROM cp_log ORDER BY id;
-- result: 2024-01-31|1|Jan 31 2024 11:59PM|
-- result: 2024-02-29|42|42|
-- result: today|2|2.50|
-- result: 2024-03-01|42|12.5|
-- result: 2024-01-31|-2||3
-- result: |-1|1.00|
CREATE PROCEDURE cp_fit AS
BEGIN
  DECLARE @dt DATETIME = '2024-01-31 23:59:00', @dt2 DATETIME2 = '2024-02-29 23:59:59.997'
  DECLARE @big BIGINT = 42, @dec DECIMAL(5,2) = 2.50, @txt VARCHAR(10) = '42', @rc INT, @tot DECIMAL(5,2) = 3.75
  EXEC cp_seen @dt, 1, @dt
  EXEC cp_seen @dt2, @big, @big
  EXEC cp_seen GETDATE(), @dec, @dec
  EXEC cp_seen '2024-03-01', @txt, 12.5
  EXEC @rc = cp_seen @n = -2.75, @d = @dt, @total = @tot OUTPUT
  INSERT INTO cp_log (n, s, t) VALUES (@rc, CAST(@tot AS VARCHAR(30)), NULL)
END
