-- note: a sign before CASE, a column named Mode without AS and END CONVERSATION end no block: the statements after them run in the routine.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS se_findings;
-- fixture: CREATE TABLE se_findings (id INT, priority INT, details VARCHAR(40));
-- fixture: DROP TABLE IF EXISTS se_servers;
-- fixture: CREATE TABLE se_servers (id INT, remote_name VARCHAR(20), source VARCHAR(20));
-- fixture: INSERT INTO se_servers VALUES (1, 'sa', 'alpha'), (2, 'app', 'beta');
-- call: CALL se_body_to_its_end(1);
-- call: SELECT string_agg(id || ':' || priority || ':' || details, ',' ORDER BY id) FROM se_findings;
-- result: 1:-20:alpha is sa,2:-200:beta is not,3:-20:mode
CREATE PROCEDURE se_body_to_its_end @check INT AS
BEGIN
  DECLARE @handle UNIQUEIDENTIFIER
  DELETE FROM se_findings
  IF @check = 1
  BEGIN
    INSERT INTO se_findings (id, priority, details)
    SELECT id, -CASE WHEN remote_name = 'sa' THEN 10 ELSE 200 END,
           +CASE WHEN remote_name = 'sa' THEN source + ' is sa' ELSE source + ' is not' END
    FROM se_servers
  END
  IF @check < 0
  BEGIN
    END CONVERSATION @handle
  END
  UPDATE se_findings SET priority = priority * 2 WHERE id = 1
  INSERT INTO se_findings (id, priority, details)
  SELECT 3, m.Mode, 'mode' FROM (SELECT MAX(priority) Mode FROM se_findings) m
END
GO
