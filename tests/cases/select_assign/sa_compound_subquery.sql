-- note: SELECT @pending += (SELECT COUNT(*) FROM ...) adds the count to the value before, and -= takes it away.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS sa_cs_jobs; CREATE TABLE sa_cs_jobs (id INT, state INT); INSERT INTO sa_cs_jobs VALUES (1, 0), (2, 0), (3, 1);
-- call: CALL sa_compound_subquery(10, NULL);
-- result: 11
CREATE PROCEDURE sa_compound_subquery @start INT, @pending INT OUTPUT AS
BEGIN
  SET @pending = @start
  SELECT @pending += (SELECT COUNT(*) FROM sa_cs_jobs WHERE state = 0)
  SELECT @pending -= (SELECT COUNT(*) FROM sa_cs_jobs WHERE state = 1)
END
GO
