-- note: DATETIME holds steps of 1/300 second: 23:59:59.999 given to a DATETIME variable is midnight of the next day, so BETWEEN counts a row at that midnight; a literal, a text, a DATETIME2 and a parameter round to .000, .003 or .007 in CAST, CONVERT and assignments
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dtsteps_orders;
-- fixture: CREATE TABLE dtsteps_orders (id INT, created TIMESTAMP(3));
-- fixture: INSERT INTO dtsteps_orders VALUES (1, '2024-01-15 10:00:00'), (2, '2024-02-01 00:00:00'), (3, '2024-02-01 00:00:01');
-- call: SELECT dt_steps('2024-01-05 10:00:00.005', '2024-01-05 10:00:00.004');
-- result: 2|2024-01-05 10:00:00.003|2024-01-05 10:00:00.010|2024-01-05 10:00:00.007|2024-01-05 10:00:00.010|2024-01-05 10:00:00.003
CREATE FUNCTION dt_steps (@at DATETIME, @s VARCHAR(30)) RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @from DATETIME = '2024-01-01', @to DATETIME = '2024-01-31 23:59:59.999'
  DECLARE @n INT, @d2 DATETIME2 = '2024-01-05 10:00:00.0085', @d DATETIME
  SELECT @n = COUNT(*) FROM dtsteps_orders WHERE created BETWEEN @from AND @to
  SET @d = @d2
  RETURN CAST(@n AS VARCHAR(5))
    + '|' + CONVERT(VARCHAR(23), CAST('2024-01-05 10:00:00.002' AS DATETIME), 121)
    + '|' + CONVERT(VARCHAR(23), CONVERT(DATETIME, '05/01/2024 10:00:00.009', 103), 121)
    + '|' + CONVERT(VARCHAR(23), @at, 121)
    + '|' + CONVERT(VARCHAR(23), @d, 121)
    + '|' + CONVERT(VARCHAR(23), CAST(@s AS DATETIME), 121)
END
