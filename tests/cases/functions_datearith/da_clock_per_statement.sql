-- note: the clock functions are read at each statement, as T-SQL reads them, not once for the transaction; the rows of one statement share one value
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS da_clock_rows;
-- fixture: CREATE TABLE da_clock_rows (n INT, at TIMESTAMP(6));
-- fixture: INSERT INTO da_clock_rows VALUES (1, NULL), (2, NULL), (3, NULL), (4, NULL);
-- call: CALL da_clock_per_statement(NULL, NULL, NULL, NULL, NULL);
-- result: 1|1|1|1|1
CREATE PROCEDURE da_clock_per_statement @waited INT OUTPUT, @looped INT OUTPUT, @utc INT OUTPUT, @offset INT OUTPUT,
  @one_value INT OUTPUT AS
BEGIN
  DECLARE @start DATETIME2 = SYSDATETIME(), @deadline DATETIME, @loops INT = 0
  DECLARE @utc_start DATETIME = GETUTCDATE(), @offset_start DATETIMEOFFSET = SYSDATETIMEOFFSET()
  SET @deadline = DATEADD(millisecond, 200, GETDATE())
  WHILE GETDATE() < @deadline
  BEGIN
    WAITFOR DELAY '00:00:00.050'
    SET @loops = @loops + 1
  END
  SET @waited = CASE WHEN DATEDIFF(millisecond, @start, CURRENT_TIMESTAMP) >= 200 THEN 1 ELSE 0 END
  SET @looped = CASE WHEN @loops >= 3 THEN 1 ELSE 0 END
  SET @utc = CASE WHEN DATEDIFF(millisecond, @utc_start, SYSUTCDATETIME()) >= 190 THEN 1 ELSE 0 END
  IF SYSDATETIMEOFFSET() > DATEADD(millisecond, 190, @offset_start) SET @offset = 1 ELSE SET @offset = 0
  UPDATE da_clock_rows SET at = SYSDATETIME() WHERE n > 1
  SELECT @one_value = COUNT(DISTINCT at) FROM da_clock_rows
END
