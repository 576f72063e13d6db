-- note: SET options before an UPDATE; dbo and brackets in queries, TRUNCATE and a user-defined type.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_u, nm_log_t;
-- fixture: CREATE TABLE nm_u (id INT, v INT);
-- fixture: CREATE TABLE nm_log_t (msg VARCHAR(100));
-- fixture: DROP DOMAIN IF EXISTS nm_code;
-- fixture: CREATE DOMAIN nm_code AS VARCHAR(10);
-- needs: nm_double nm_log
-- call: INSERT INTO nm_u VALUES (1, 3), (2, 4);
-- call: CALL nm_update(2);
-- call: SELECT id, v FROM nm_u ORDER BY id;
-- call: SELECT msg FROM nm_log_t;
-- result: 1|3
-- result: 2|8
-- result: 8
CREATE PROCEDURE nm_update @id INT AS
BEGIN
  DECLARE @code [dbo].[nm_code], @v INT
  SET XACT_ABORT ON
  UPDATE nm_u SET v = [dbo].[nm_double](v) WHERE id = @id
  SET DEADLOCK_PRIORITY LOW
  SET LOCK_TIMEOUT -1;
  SET STATISTICS IO, TIME OFF
  SELECT @v = dbo.nm_u.v FROM [dbo].[nm_u] WHERE [dbo].[nm_u].[id] = @id
  SET @code = CAST(@v AS VARCHAR(10))
  TRUNCATE TABLE [dbo].[nm_log_t]
  EXEC dbo.nm_log @code
END
GO
