-- note: CASE of a DATETIME column or variable and '': T-SQL reads '' as 1900-01-01, whichever branch runs.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cde_topic CASCADE;
-- call: INSERT INTO cde_topic VALUES (1, '2024-02-29 10:00'), (2, NULL);
-- call: SELECT cde_last(1), cde_last(2), cde_last_column(1), cde_last_column(2);
-- result: 2024-02-29 10:00:00|1900-01-01 00:00:00|2024-02-29 10:00:00|1900-01-01 00:00:00
CREATE TABLE cde_topic (id INT, last_posted DATETIME)
GO
CREATE FUNCTION cde_last (@id INT) RETURNS DATETIME AS
BEGIN
  DECLARE @d DATETIME
  SELECT @d = last_posted FROM cde_topic WHERE id = @id
  RETURN CASE WHEN @d IS NOT NULL THEN @d ELSE '' END
END
GO
CREATE FUNCTION cde_last_column (@id INT) RETURNS DATETIME AS
BEGIN
  RETURN (SELECT CASE WHEN last_posted IS NOT NULL THEN last_posted ELSE '' END FROM cde_topic WHERE id = @id)
END
GO
