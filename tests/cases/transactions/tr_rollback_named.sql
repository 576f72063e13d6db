-- note: ROLLBACK TRANSACTION with the transaction's name under IF @@TRANCOUNT > 0 in a CATCH part: the name goes into the comment with the statement, so the routine loads; the failed log row undoes the DELETE, and the CATCH part's own row stays.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tr_rn_tabs, tr_rn_log;
-- fixture: CREATE TABLE tr_rn_tabs (id INT);
-- fixture: CREATE TABLE tr_rn_log (id INT CHECK (id < 100), note VARCHAR(20));
-- fixture: INSERT INTO tr_rn_tabs VALUES (1), (2), (150);
-- call: CALL tr_rollback_named(1);
-- call: CALL tr_rollback_named(150);
-- call: SELECT string_agg(id::text, ',' ORDER BY id) FROM tr_rn_tabs;
-- call: SELECT string_agg(COALESCE(id::text, '-') || ':' || note, ',' ORDER BY note) FROM tr_rn_log;
-- result: 2,150
-- result: 1:deleted,-:error 547
CREATE PROCEDURE dbo.tr_rollback_named @id INT
AS
BEGIN
  BEGIN TRY
    BEGIN TRANSACTION DeleteTabs
    DELETE FROM tr_rn_tabs WHERE id = @id
    INSERT INTO tr_rn_log (id, note) VALUES (@id, 'deleted')
    COMMIT TRANSACTION DeleteTabs
  END TRY
  BEGIN CATCH
    IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION DeleteTabs
    INSERT INTO tr_rn_log (note) VALUES ('error ' + CAST(ERROR_NUMBER() AS VARCHAR(10)))
  END CATCH
END
