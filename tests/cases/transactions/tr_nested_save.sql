-- note: The nested-transaction template: BEGIN TRANSACTION when the count read at the start is 0, else SAVE TRANSACTION; the CATCH part rolls back what it began and throws the error again. Called alone, the good row stays and a NOT NULL violation reaches the client as itself (23502, T-SQL's 515), not as a ROLLBACK that was not converted (P0001).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_ns_items, tr_ns_seen;
-- fixture: CREATE TABLE tr_ns_items (id INT PRIMARY KEY, name VARCHAR(20) NOT NULL);
-- fixture: CREATE TABLE tr_ns_seen (n SERIAL, state VARCHAR(5));
-- call: CALL tr_nested_save(1, 'a');
-- call: DO $$ BEGIN CALL tr_nested_save(2, NULL); EXCEPTION WHEN OTHERS THEN INSERT INTO tr_ns_seen (state) VALUES (SQLSTATE); END $$;
-- call: SELECT string_agg(state, ',' ORDER BY n) FROM tr_ns_seen;
-- call: SELECT string_agg(id || ':' || name, ',' ORDER BY id) FROM tr_ns_items;
-- result: 23502
-- result: 1:a
CREATE PROCEDURE dbo.tr_nested_save @id INT, @name VARCHAR(20)
AS
BEGIN
  SET NOCOUNT ON;
  DECLARE @tc INT = @@TRANCOUNT;
  IF @tc = 0 BEGIN TRANSACTION; ELSE SAVE TRANSACTION sp_save;
  BEGIN TRY
    INSERT INTO tr_ns_items (id, name) VALUES (@id, @name);
    IF @tc = 0 COMMIT;
  END TRY
  BEGIN CATCH
    IF @tc = 0 ROLLBACK; ELSE IF XACT_STATE() <> -1 ROLLBACK TRANSACTION sp_save;
    THROW;
  END CATCH
END
