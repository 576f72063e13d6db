-- note: A number written against a keyword, 0ORDER BY, is the number and the keyword, as T-SQL reads them: the TOP's LIMIT goes after the ORDER BY.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS nbk_posts; CREATE TABLE nbk_posts (id INT, pos INT, posted INT); INSERT INTO nbk_posts VALUES (1, 0, 10), (2, 0, 30), (3, 1, 40), (4, 0, 20);
-- call: SELECT nbk_latest();
-- result: 2
CREATE FUNCTION nbk_latest () RETURNS INT AS
BEGIN
  DECLARE @id INT
  SELECT TOP 1 @id = id FROM nbk_posts WHERE pos = 0ORDER BY posted DESC
  RETURN @id
END
