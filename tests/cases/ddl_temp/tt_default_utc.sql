-- note: DEFAULT GETUTCDATE() on a column: the default is the UTC time now, one term in the column definition.
-- call: SET client_min_messages = warning;
-- call: SET TIME ZONE 'America/New_York';
-- call: CALL tt_default_utc(NULL);
-- result: 1
CREATE PROCEDURE tt_default_utc @ok INT OUTPUT AS
BEGIN
  CREATE TABLE #stamps (a INT, at_utc DATETIME DEFAULT GETUTCDATE())
  INSERT INTO #stamps (a) VALUES (1)
  SELECT @ok = CASE WHEN ABS(DATEDIFF(SECOND, at_utc, GETUTCDATE())) < 60 THEN 1 ELSE 0 END FROM #stamps
END
