-- note: SET options before BEGIN TRY; dbo.nm_double and EXEC dbo.nm_log called.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS nm_t, nm_log_t;
-- fixture: CREATE TABLE nm_t (id INT, v INT);
-- fixture: CREATE TABLE nm_log_t (msg VARCHAR(100));
-- needs: nm_double nm_log
-- call: INSERT INTO nm_t VALUES (1, 5), (2, 7);
-- call: CALL nm_try(1);
-- call: SELECT id, v FROM nm_t ORDER BY id;
-- call: SELECT msg FROM nm_log_t;
-- result: 1|10
-- result: 2|7
-- result: updated
CREATE PROCEDURE [dbo].[nm_try] @id INT AS
SET NOCOUNT ON;
SET XACT_ABORT ON;
BEGIN TRY
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED
  UPDATE [dbo].[nm_t] SET v = dbo.nm_double(v) WHERE id = @id
  DELETE FROM dbo.nm_t WHERE v IS NULL
  EXEC dbo.nm_log 'updated'
END TRY
BEGIN CATCH
  EXEC [dbo].[nm_log] 'failed'
END CATCH
GO
