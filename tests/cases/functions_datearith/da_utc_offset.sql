-- note: SYSUTCDATETIME() and GETUTCDATE() given to or compared with a DATETIMEOFFSET (a column of the script's table, a variable, alone or as DATEADD's date) are the current instant at +00:00 in any session time zone: in Berlin a message due ten minutes ago is due, and the time written is now, not an hour early
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS da_outbox CASCADE;
-- call: SET TIME ZONE 'Europe/Berlin';
-- call: INSERT INTO da_outbox (id, NextAttemptAt, CreatedAt) VALUES (3, now() - interval '10 minutes', now());
-- call: CALL da_utc_offset(NULL);
-- call: SELECT id, ProcessedAt IS NOT NULL, abs(extract(epoch FROM ProcessedAt - now())) < 60, abs(extract(epoch FROM CreatedAt - now())) < 60 FROM da_outbox ORDER BY id;
-- result: 2
-- result: 1|t|t|t
-- result: 2|f||t
-- result: 3|t|t|t
CREATE TABLE da_outbox (id INT, NextAttemptAt DATETIMEOFFSET, ProcessedAt DATETIMEOFFSET NULL, CreatedAt DATETIMEOFFSET)
GO
CREATE PROCEDURE da_utc_offset @due INT OUTPUT AS
BEGIN
  DECLARE @now DATETIMEOFFSET = SYSUTCDATETIME()
  INSERT INTO da_outbox (id, NextAttemptAt, CreatedAt) VALUES (1, DATEADD(minute, -10, GETUTCDATE()), GETUTCDATE())
  INSERT INTO da_outbox (id, NextAttemptAt, CreatedAt) VALUES (2, DATEADD(minute, 30, @now), SYSUTCDATETIME())
  UPDATE da_outbox SET ProcessedAt = SYSUTCDATETIME() WHERE NextAttemptAt <= SYSUTCDATETIME()
  SELECT @due = COUNT(*) FROM da_outbox WHERE SYSUTCDATETIME() > NextAttemptAt
END
GO
