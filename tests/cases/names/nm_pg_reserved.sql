-- note: a column, an alias and a variable whose names PostgreSQL reserves and T-SQL does not.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_accounts;
-- fixture: CREATE TABLE nm_accounts (id INT, "limit" INT, "window" INT);
-- fixture: INSERT INTO nm_accounts VALUES (1, 100, 7), (2, 250, 8);
-- call: SELECT nm_pg_reserved(2);
-- result: 330
CREATE FUNCTION dbo.nm_pg_reserved (@id INT) RETURNS INT AS
BEGIN
  DECLARE @window INT, @limit INT
  SELECT @limit = Limit FROM dbo.nm_accounts WHERE id = @id
  SELECT @window = d.offset FROM (SELECT window * 10 AS offset FROM dbo.nm_accounts WHERE id = @id) d
  RETURN @limit + @window
END
